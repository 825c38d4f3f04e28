# One case of the reference's rule that every public symbol is documented. Copies the public
# headers of SOURCE_DIR into WORK_DIR, takes away the documentation comment above the line of
# HEADER that begins with what DECLARATION matches (and above its template line), and runs
# DOXYGEN with the build's DOXYFILE over the copy: it must fail, and each of its warnings must
# name SYMBOL. With no HEADER the copy is left whole, and the run must pass without a warning.
file(REMOVE_RECURSE ${WORK_DIR})
foreach(folder include host/include)
  file(COPY ${SOURCE_DIR}/${folder} DESTINATION ${WORK_DIR}/${folder}/..)
endforeach()

if(HEADER)
  file(READ ${WORK_DIR}/${HEADER} text)
  string(REGEX MATCH "\n${DECLARATION}" declaration "${text}")
  if(NOT declaration)
    message(FATAL_ERROR "${HEADER}: no line begins with \"${DECLARATION}\"; "
                        "update the case in tests/reference/CMakeLists.txt")
  endif()
  string(FIND "${text}" "${declaration}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(SUBSTRING "${text}" ${at} -1 after)
  # The comment lines end where the declaration, or its template line, begins.
  string(REGEX MATCH "\n[ \t]*template[^\n]*$" template "${before}")
  string(LENGTH "${before}" length)
  string(LENGTH "${template}" template_length)
  math(EXPR length "${length} - ${template_length}")
  string(SUBSTRING "${before}" 0 ${length} before)
  string(REGEX REPLACE "(\n[ \t]*///[^\n]*)+$" "" stripped "${before}")
  if(stripped STREQUAL before)
    message(FATAL_ERROR "${HEADER}: \"${DECLARATION}\" has no comment to take away")
  endif()
  # A group keeps its opening, so that only the comment goes.
  string(LENGTH "${stripped}" kept)
  string(SUBSTRING "${before}" ${kept} -1 removed)
  if(removed MATCHES "///[ ]*@{")
    string(APPEND stripped "\n/// @{")
  endif()
  string(APPEND stripped "${template}${after}")
  file(WRITE ${WORK_DIR}/${HEADER} "${stripped}")
endif()

# The build's settings, over the copy and without pages.
file(WRITE ${WORK_DIR}/Doxyfile
  "@INCLUDE = \"${DOXYFILE}\"\n"
  "INPUT = \"${WORK_DIR}/include\" \"${WORK_DIR}/host/include\"\n"
  "EXCLUDE = \"${WORK_DIR}/host/include/host/application\"\n"
  "USE_MDFILE_AS_MAINPAGE =\n"
  "STRIP_FROM_PATH = \"${WORK_DIR}/include\" \"${WORK_DIR}/host/include\"\n"
  "INCLUDE_PATH = \"${WORK_DIR}/include\" \"${WORK_DIR}/host/include\"\n"
  "OUTPUT_DIRECTORY = \"${WORK_DIR}/out\"\n"
  "WARN_LOGFILE = \"${WORK_DIR}/warnings.log\"\n"
  "GENERATE_HTML = NO\n"
  "GENERATE_XML = YES\n")
execute_process(COMMAND ${DOXYGEN} ${WORK_DIR}/Doxyfile RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(READ ${WORK_DIR}/warnings.log warnings)

if(NOT HEADER)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "the whole headers draw warnings (${result}):\n${warnings}${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "Doxygen passed although ${HEADER} lost a comment:\n${warnings}")
endif()
# Every warning names the symbol (each overload of a group has one of its own).
string(REGEX MATCHALL "[^\n]+" lines "${warnings}")
foreach(line ${lines})
  if(NOT line MATCHES "${SYMBOL}[^\n]*is not documented")
    message(FATAL_ERROR "expected only warnings that ${SYMBOL} is not documented, got:\n"
                        "${warnings}")
  endif()
endforeach()
