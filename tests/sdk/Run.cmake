# What the scripts that build plug-ins against an installed SDK share. With TOOLCHAIN they
# cross-build for Windows: modules end in .dll and the host is conduit-host.exe.
if(TOOLCHAIN)
  set(suffix .dll)
  set(program conduit-host.exe)
  set(configure_toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
else()
  set(suffix .so)
  set(program conduit-host)
  set(configure_toolchain -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()

# run(<command...>): runs the command and ends the script with its output when it fails; the
# output is in `output` afterwards.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The seeds of the validator's runs that must find nothing: 1 to CONDUIT_VALIDATE_SEEDS, else to
# 3 (scripts/validate-seeds.sh runs ten).
set(validate_seeds 1 2 3)
if(DEFINED ENV{CONDUIT_VALIDATE_SEEDS})
  set(validate_seeds)
  foreach(seed RANGE 1 $ENV{CONDUIT_VALIDATE_SEEDS})
    list(APPEND validate_seeds ${seed})
  endforeach()
endif()
