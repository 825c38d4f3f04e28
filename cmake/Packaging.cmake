# What ships where: the SDK as packages, made by CPack from a built tree (`cpack --preset
# linux|windows`, into build/<preset>/packages; docs/kit.md, "Packages").
#   Linux:   conduit-sdk_<version>-<release>_amd64.deb, installed under /usr, and
#            conduit-sdk-<version>-linux-x86_64.tar.gz, the same tree without the Debian files.
#   Windows: conduit-sdk-<version>-windows-x86_64-<toolchain>.zip, one per toolchain.
# Every package holds the same install (cmake/Install.cmake); the Debian package adds its
# changelog, which only Debian's policy asks for.

# Which Windows toolchain the zip is for, in its name: each toolchain's build makes a zip of its
# own, since plug-ins must be built with the toolchain of the SDK that they load with.
if(MSVC)
  set(toolchain_default msvc)
else()
  set(toolchain_default mingw)
endif()
set(CONDUIT_PACKAGE_TOOLCHAIN ${toolchain_default} CACHE STRING
    "The Windows toolchain that the SDK's zip is named after (mingw, msvc)")
set(CONDUIT_PACKAGE_MAINTAINER "Conduit developers <conduit-devel@example.org>" CACHE STRING
    "The maintainer that the Debian package names")

set(CPACK_PACKAGE_NAME conduit-sdk)
set(CPACK_PACKAGE_VENDOR "The Conduit developers")
set(CPACK_PACKAGE_CONTACT ${CONDUIT_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "SDK for plug-ins of the Conduit host")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# The build keeps its debug information; the packages do not.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
# Read by cpack for each generator (cmake/packaging/PerGenerator.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packaging/PerGenerator.cmake)
set(CPACK_CONDUIT_BUILD_DIR ${CMAKE_BINARY_DIR})

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # One name for the processor, whichever a toolchain calls it (AMD64, x86_64).
  set(CPACK_PACKAGE_FILE_NAME
      conduit-sdk-${PROJECT_VERSION}-windows-x86_64-${CONDUIT_PACKAGE_TOOLCHAIN})
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGE_FILE_NAME conduit-sdk-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The extended description; the synopsis, CPACK_PACKAGE_DESCRIPTION_SUMMARY, comes before it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Everything needed to write, build, validate and run provider and
option-supplier plug-ins of the Conduit host: the public interfaces and
the plug-in kit (headers), the host's library, the Conduit module and its
sample plug-ins, the host application conduit-host (which also writes new
plug-in projects and validates plug-ins), a CMake package, a pkg-config
file and the API reference.")
  # What the binaries link, as dpkg-shlibdeps finds it when cpack runs (PerGenerator.cmake), from
  # this list. CPack's own way (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) runs `file` on every file of the
  # package, the reference's pages among them, which takes twenty seconds.
  get_directory_property(samples DIRECTORY examples DEFINITION samples)
  set(binaries)
  foreach(target conduit-host host conduit ${samples})
    list(APPEND binaries "$<TARGET_FILE:${target}>")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/debian/binaries.txt CONTENT "$<JOIN:${binaries},\n>\n")
  set(debian_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
  # A package built against this one depends on it through the shlibs file; the library cache
  # is updated by dpkg's trigger, as the policy wants.
  file(WRITE ${CMAKE_BINARY_DIR}/debian/shlibs
       "libhost ${PROJECT_VERSION_MAJOR} conduit-sdk (>= ${debian_version})\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/shlibs
                                         ${CMAKE_CURRENT_LIST_DIR}/packaging/triggers)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # What a plug-in is built with: conduit_add_plugin needs CMake and objcopy.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cmake (>= 3.25), g++ (>= 4:12), binutils, pkgconf | pkg-config")

  # Debian's changelog, whose newest entry must be the package's version: a new version needs
  # an entry of its own.
  set(changelog ${CMAKE_CURRENT_LIST_DIR}/packaging/changelog)
  file(STRINGS ${changelog} newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^conduit-sdk \\(([^)]*)\\) " OR NOT CMAKE_MATCH_1 STREQUAL debian_version)
    message(FATAL_ERROR "${changelog}: the newest entry is not the package's version "
                        "${debian_version}: add one for it")
  endif()
  configure_file(${changelog} ${CMAKE_BINARY_DIR}/debian/changelog.Debian COPYONLY)
  conduit_gzip(${CMAKE_BINARY_DIR}/debian/changelog.Debian conduit_debian_changelog)
  install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
          DESTINATION ${CONDUIT_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
endif()

include(CPack)
