# Which versions the SDK in SDK, of VERSION, serves (docs/kit.md, "Which SDK a plug-in takes"):
# one major version is one contract, so find_package(Conduit M.x) takes the SDK M.y when y >= x,
# and no other major version; a version it does not serve stops a configuration with a message
# that names both versions.
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" minor_version ${VERSION})
set(major ${CMAKE_MATCH_1})
math(EXPR previous_major "${major} - 1")
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${CMAKE_MATCH_2} + 1")
set(cases "${major}=found ${VERSION}" "${minor_version}=found ${VERSION}"
          "${VERSION}=found ${VERSION}" "${minor_version}...<${next_major}=found ${VERSION}"
          "${previous_major}.9=not found" "${major}.${next_minor}=not found"
          "${next_major}=not found" "99=not found")
set(requests ${cases})
list(TRANSFORM requests REPLACE "=.*" "")
list(JOIN requests "," requests)
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/version -B ${WORK_DIR}/served -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${SDK} -DREQUESTS=${requests})
foreach(case IN LISTS cases)
  string(REPLACE "=" ": " expected "${case}")
  if(NOT output MATCHES "-- ${expected}\n")
    message(FATAL_ERROR "find_package(Conduit) did not answer \"${expected}\":\n${output}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/version
                        -B ${WORK_DIR}/required -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${SDK}
                        -DREQUIRED_VERSION=99
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \n]+" " " message "${output}")
if(result EQUAL 0 OR NOT message MATCHES "compatible with requested version \"99\""
   OR NOT message MATCHES "ConduitConfig.cmake, version: ${VERSION}")
  message(FATAL_ERROR "find_package(Conduit 99 REQUIRED) did not fail with a message that "
                      "names both versions (${result}):\n${output}")
endif()
message(STATUS "${output}")
