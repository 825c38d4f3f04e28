# Makes the API reference anew: cmake -DDOXYGEN=... -DDOXYFILE=... -DOUTPUT=... -DSTAMP=... -P
# The stamp is written only when Doxygen reported nothing, so a reference with warnings is made
# again, and fails again, at the next build.
file(REMOVE_RECURSE ${OUTPUT}/html)
file(REMOVE ${STAMP})
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The API reference has warnings (above): every public symbol needs a "
                      "documentation comment (docs/kit.md)")
endif()
file(TOUCH ${STAMP})
