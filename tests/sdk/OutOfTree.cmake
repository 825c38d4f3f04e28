# Installs the SDK from BUILD_DIR into WORK_DIR, builds the sample plug-ins of SOURCE_DIR against
# it as a plug-in developer would, and runs the installed host application with the installed
# Conduit module and the text provider built here.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/sdk)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${WORK_DIR}/samples -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/samples --target text-provider)

file(GLOB module ${prefix}/lib*/conduit/plugins/conduit.so)
file(GLOB plugin ${WORK_DIR}/samples/text-provider.so)
if(NOT module OR NOT plugin)
  message(FATAL_ERROR "the installed module (${module}) or the built plug-in (${plugin}) is missing")
endif()
file(COPY ${module} ${plugin} DESTINATION ${WORK_DIR}/plugins)

run(${prefix}/bin/conduit-host --plugins ${WORK_DIR}/plugins)
if(NOT output MATCHES "notes.txt [^\n]*\n  provider: text\n" OR
   NOT output MATCHES "Host ledger at exit: balanced")
  message(FATAL_ERROR "the installed host did not route to the plug-in built here:\n${output}")
endif()
message(STATUS "${output}")
