# The API reference of the SDK, made with Doxygen (Debian's doxygen) from the public headers and
# the pages of docs/: `cmake --build --preset linux --target docs`. With CONDUIT_BUILD_REFERENCE
# the default target builds it too and the install puts it in share/doc/conduit-sdk/html.
find_program(CONDUIT_DOXYGEN doxygen DOC "Doxygen, which makes the API reference")
if(CONDUIT_DOXYGEN)
  set(reference_default ON)
else()
  set(reference_default OFF)
endif()
option(CONDUIT_BUILD_REFERENCE "Build the API reference with the default target, and install it"
       ${reference_default})
set(CONDUIT_REFERENCE_DIR ${CMAKE_BINARY_DIR}/reference)

if(NOT CONDUIT_DOXYGEN)
  if(CONDUIT_BUILD_REFERENCE)
    message(FATAL_ERROR "CONDUIT_BUILD_REFERENCE needs Doxygen: install doxygen "
                        "(scripts/install-deps.sh does), or set CONDUIT_BUILD_REFERENCE=OFF")
  endif()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "The API reference needs Doxygen: install doxygen"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

file(GLOB reference_headers ${PROJECT_SOURCE_DIR}/include/conduit/*.h
                            ${PROJECT_SOURCE_DIR}/include/conduit/plugin/*.h
                            ${PROJECT_SOURCE_DIR}/host/include/host/*.h)
file(GLOB reference_pages ${PROJECT_SOURCE_DIR}/docs/*.md)
set(REFERENCE_OUTPUT ${CONDUIT_REFERENCE_DIR})
set(REFERENCE_INPUT "\"${PROJECT_SOURCE_DIR}/include\" \"${PROJECT_SOURCE_DIR}/host/include\"")
foreach(page ${PROJECT_SOURCE_DIR}/docs/reference/index.md ${reference_pages})
  string(APPEND REFERENCE_INPUT " \"${page}\"")
endforeach()
configure_file(docs/reference/Doxyfile.in ${CONDUIT_REFERENCE_DIR}/Doxyfile @ONLY)

set(reference_stamp ${CONDUIT_REFERENCE_DIR}/built)
add_custom_command(OUTPUT ${reference_stamp}
  COMMAND ${CMAKE_COMMAND} -DDOXYGEN=${CONDUIT_DOXYGEN} -DDOXYFILE=${CONDUIT_REFERENCE_DIR}/Doxyfile
          -DOUTPUT=${CONDUIT_REFERENCE_DIR} -DSTAMP=${reference_stamp}
          -P ${PROJECT_SOURCE_DIR}/cmake/BuildReference.cmake
  DEPENDS ${reference_headers} ${reference_pages} ${PROJECT_SOURCE_DIR}/docs/reference/index.md
          ${CONDUIT_REFERENCE_DIR}/Doxyfile ${PROJECT_SOURCE_DIR}/cmake/BuildReference.cmake
  COMMENT "Making the API reference"
  VERBATIM)
if(CONDUIT_BUILD_REFERENCE)
  add_custom_target(docs ALL DEPENDS ${reference_stamp})
  install(DIRECTORY ${CONDUIT_REFERENCE_DIR}/html/
          DESTINATION ${CONDUIT_INSTALL_DOCDIR}/html)
else()
  add_custom_target(docs DEPENDS ${reference_stamp})
endif()
