# Read by cpack before each generator runs, with CPACK_GENERATOR the one at hand.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# The Debian package installs the component "debian" too: what only Debian's policy asks for.
list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_CONDUIT_BUILD_DIR} Conduit debian /)

# Its dependencies: what its binaries link (cmake/Packaging.cmake lists them).
file(STRINGS ${CPACK_CONDUIT_BUILD_DIR}/debian/binaries.txt binaries)
# dpkg-shlibdeps wants the folder of a source package.
set(work ${CPACK_CONDUIT_BUILD_DIR}/debian/shlibdeps)
file(MAKE_DIRECTORY ${work}/debian)
file(TOUCH ${work}/debian/control)
execute_process(COMMAND dpkg-shlibdeps -O --ignore-missing-info ${binaries}
                WORKING_DIRECTORY ${work} RESULT_VARIABLE result
                OUTPUT_VARIABLE found ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT found MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies (${result}):\n${found}${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
