# cmake -DCLANG=<clang++> -DRESPONSE_FILE=<file.rsp> -DOUTPUT=<dump.txt> -P DumpLayouts.cmake
# Runs Clang with the arguments of the response file and keeps what it prints on its standard
# output, the layout dump, in OUTPUT; its messages go to the build's log.
execute_process(COMMAND ${CLANG} @${RESPONSE_FILE} OUTPUT_FILE ${OUTPUT}.part
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "Clang could not lay out the classes (${result}): clang++ @${RESPONSE_FILE}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
