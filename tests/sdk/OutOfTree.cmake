# A plug-in developer's path, from an installed SDK: installs the SDK from BUILD_DIR into
# WORK_DIR, builds a sample of SOURCE_DIR and the to-do provider of tests/sdk/stranger (which no
# table of the host knows) against it, drops both into a plug-in folder with the installed Conduit
# module, and routes a to-do list through the installed conduit-host, which must rank the
# stranger and give it the file. For the Windows build, TOOLCHAIN cross-builds the plug-ins and
# EMULATOR runs the host.
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)


file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/sdk)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(project samples stranger)
  if(project STREQUAL samples)
    set(source ${SOURCE_DIR}/examples)
    set(target text-provider)
  else()
    set(source ${SOURCE_DIR}/tests/sdk/stranger)
    set(target todo-provider)
  endif()
  run(${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/${project} -G ${GENERATOR} ${configure_toolchain}
      -DCMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${project} --target ${target})
endforeach()

file(GLOB module ${prefix}/lib*/conduit/plugins/conduit${suffix}
                  ${prefix}/lib/*/conduit/plugins/conduit${suffix})
set(plugins ${WORK_DIR}/samples/text-provider${suffix} ${WORK_DIR}/stranger/todo-provider${suffix})
if(NOT module)
  message(FATAL_ERROR "the installed module is missing")
endif()
file(COPY ${module} ${plugins} DESTINATION ${WORK_DIR}/plugins)
file(WRITE ${WORK_DIR}/week.todo "- [x] buy milk\n- [ ] call the plumber\n- [ ] write the report\n")

run(${EMULATOR} ${prefix}/bin/${program} --plugins ${WORK_DIR}/plugins --cache ${WORK_DIR}/cache
    --trace ${WORK_DIR}/week.todo)
string(REPLACE "\r" "" output "${output}")
foreach(expected
    "todo-provider${suffix} +plug-in 3, 2 implementations, 1 class"
    "\\| todo: GetPriority\\(\\) -> 60"
    "\\| todo: CanHandle\\([^)]*week.todo\\) -> yes"
    "\n  provider: todo\n  options:  none \\(the provider has no defaults\\)\n  result:   2 attributes\n              open = \"2\"\n              done = \"1\"\n"
    "Host ledger at exit: balanced")
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "the installed host did not rank and route to the stranger (${expected}):\n${output}")
  endif()
endforeach()
message(STATUS "${output}")

# The last step of "Write a provider": the validator passes the stranger, with a sample of its
# format, at the highest strictness, whatever the seed.
foreach(seed ${validate_seeds})
  run(${EMULATOR} ${prefix}/bin/${program} validate --strictness 10 --seconds 1 --timeout 5
      --seed ${seed} --sample ${WORK_DIR}/week.todo ${WORK_DIR}/plugins/todo-provider${suffix})
  string(REPLACE "\r" "" output "${output}")
  if(NOT output MATCHES "1 module at strictness 10: every check passed")
    message(FATAL_ERROR "the validator did not pass the stranger with seed ${seed}:\n${output}")
  endif()
  message(STATUS "seed ${seed}: ${output}")
endforeach()
