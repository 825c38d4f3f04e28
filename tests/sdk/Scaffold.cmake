# The scaffold's path, from an SDK as its package ships it (unpacked in SDK, by Package.cmake):
# has the SDK's conduit-host make a provider and an option supplier named json, builds each and
# runs its own test by the project's presets (on Linux by the very commands that `new` printed;
# for Windows by the windows workflow, with the SDK's toolchain file and conduit-wine),
# validates each module, and routes a file through the SDK's host to the new provider, ranked
# among two, with the new supplier's options. For the Windows SDK, TOOLCHAIN is its toolchain
# file and EMULATOR its conduit-wine. With REFERENCE, the SDK must hold the API reference.
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)


file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${SDK})
set(host ${EMULATOR} ${prefix}/bin/${program})
# Where a project's preset builds it.
if(TOOLCHAIN)
  set(build build-windows)
else()
  set(build build)
endif()
if(REFERENCE)
  foreach(page index.html classIConduit.html classconduit_1_1ProviderBase.html)
    if(NOT EXISTS ${prefix}/share/doc/conduit-sdk/html/${page})
      message(FATAL_ERROR "the SDK has no API reference page ${page}")
    endif()
  endforeach()
endif()

# new(<kind> <name> [<folder>]): the project's folder in `folder` and what `new` printed in
# `printed`. Without a folder, `new` picks NAME-KIND in the current folder, WORK_DIR.
function(new kind name)
  execute_process(COMMAND ${host} new ${kind} ${name} ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE printed)
  string(REPLACE "\r" "" printed "${printed}")
  if(ARGN)
    set(folder ${ARGN})
  else()
    set(folder ${WORK_DIR}/${name}-${kind})
  endif()
  if(NOT result EQUAL 0 OR NOT EXISTS ${folder}/CMakeLists.txt)
    message(FATAL_ERROR "conduit-host new ${kind} ${name} ${ARGN} failed (${result}):\n${printed}")
  endif()
  set(folder ${folder} PARENT_SCOPE)
  set(printed "${printed}" PARENT_SCOPE)
endfunction()

# build(<folder> <printed> <module>): builds the project in <folder>, runs its test, and
# validates <module>. On Linux by the commands that `new` printed, run in the shell from the
# project's folder, with this build's generator and compiler; for Windows by the project's
# windows workflow against the SDK.
function(build folder printed module)
  if(TOOLCHAIN)
    run(${CMAKE_COMMAND} -E chdir ${folder} ${CMAKE_COMMAND} -E env CONDUIT_WINDOWS_SDK=${prefix}
        CMAKE_GENERATOR=${GENERATOR} ${CMAKE_COMMAND} --workflow --preset windows)
    if(NOT output MATCHES "100% tests passed")
      message(FATAL_ERROR "the windows workflow ran no test in ${folder}:\n${output}")
    endif()
    file(GLOB sample ${folder}/sample.*)
    foreach(seed ${validate_seeds})
      run(${host} validate --strictness 10 --seed ${seed} --seconds 1 --sample ${sample}
          ${folder}/${build}/plugins/${module}${suffix})
    endforeach()
    return()
  endif()
  string(REGEX MATCH
         "\n  cd ([^\n]*)\n  (cmake --workflow[^\n]*)\n  ([^\n]* validate [^\n]*)\n"
         steps "${printed}")
  if(NOT steps)
    message(FATAL_ERROR "conduit-host new printed no commands:\n${printed}")
  endif()
  set(project "${CMAKE_MATCH_1}")
  set(workflow "${CMAKE_MATCH_2}")
  set(validate "${CMAKE_MATCH_3}")
  set(shell ${CMAKE_COMMAND} -E env CMAKE_GENERATOR=${GENERATOR} CXX=${CXX_COMPILER} sh -c)
  execute_process(COMMAND ${shell} "cd ${project} && ${workflow}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output MATCHES "100% tests passed")
    message(FATAL_ERROR "${workflow} failed in ${folder} (${result}):\n${output}")
  endif()
  # As printed, with each seed of the runs that must find nothing, and CI's short random runs.
  foreach(seed ${validate_seeds})
    string(REPLACE " validate " " validate --seed ${seed} --seconds 1 " seeded "${validate}")
    run(${shell} "cd ${project} && ${seeded}")
  endforeach()
endfunction()

new(provider json)
build(${folder} "${printed}" json-provider)
set(provider_folder ${folder})
new(supplier json ${WORK_DIR}/suppliers/json-supplier)
build(${folder} "${printed}" json-supplier)
set(supplier_folder ${folder})
# A second provider, so that the broker has two to rank.
new(provider other)
run(${CMAKE_COMMAND} -S ${folder} -B ${folder}/build -G ${GENERATOR} ${configure_toolchain}
    -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${folder}/build)

set(plugins ${WORK_DIR}/plugins)
file(COPY ${provider_folder}/${build}/plugins/conduit${suffix}
          ${provider_folder}/${build}/plugins/json-provider${suffix}
          ${supplier_folder}/${build}/plugins/json-supplier${suffix}
          ${folder}/build/plugins/other-provider${suffix}
     DESTINATION ${plugins})
file(WRITE ${WORK_DIR}/week.json "one\n\nthree\n")
run(${host} --plugins ${plugins} --cache ${WORK_DIR}/cache --trace ${WORK_DIR}/week.json)
string(REPLACE "\r" "" output "${output}")
string(CONCAT report
  "\n  provider: json\n"
  "  options:  \\{skip-empty=\"yes\"\\} \\(from option supplier json, in place of the defaults "
  "\\{skip-empty=\"no\"\\}\\)\n"
  "  result:   2 attributes\n"
  "              lines = \"2\"\n"
  "              bytes = \"11\"\n")
foreach(expected
    "json-provider${suffix} +plug-in [0-9], 2 implementations, 1 class"
    "\\| json: GetPriority\\(\\) -> 10"
    "\\| other: GetPriority\\(\\) -> 10"
    "\\| json: CanHandle\\([^)]*week.json\\) -> yes"
    "${report}"
    "Host ledger at exit: balanced")
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "the installed host did not rank and route to the new provider "
                        "(${expected}):\n${output}")
  endif()
endforeach()
message(STATUS "${output}")
