# Routes SOURCE through the installed host (HOST, run through EMULATOR for a cross build) with the
# plug-ins of PLUGINS, keeping the host's cache of known plug-ins in CACHE. The run must succeed,
# its report must hold the text of EXPECTED, and the host's ledger must balance: no host memory
# and no host object left once every plug-in is unloaded.
execute_process(COMMAND ${EMULATOR} ${HOST} --plugins ${PLUGINS} --cache ${CACHE} ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "\r" "" output "${output}")
file(READ ${EXPECTED} expected)
string(FIND "${output}" "${expected}" found)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the host ended with ${status}:\n${output}")
elseif(found EQUAL -1)
  message(FATAL_ERROR "the report is not what ${EXPECTED} says:\n${expected}\ngot:\n${output}")
elseif(NOT output MATCHES "Host ledger at exit: balanced")
  message(FATAL_ERROR "the host's ledger did not balance:\n${output}")
endif()
message(STATUS "${output}")
