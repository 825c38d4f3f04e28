# The SDK: headers, the host's library, the module, the host application and a CMake package,
# so that a plug-in outside this tree builds with find_package(Conduit); on Linux a pkg-config
# file and a man page too, and for Windows what a cross build needs. Every path inside the SDK is
# relative, so that it works wherever it is installed or unpacked (cmake/Packaging.cmake packs it).
include(CMakePackageConfigHelpers)

# conduit_gzip(<file> <target>): <file>.gz, made by <target> with the default target
# (cmake/packaging/Gzip.cmake).
function(conduit_gzip file target)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${file}.gz
            -P ${PROJECT_SOURCE_DIR}/cmake/packaging/Gzip.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/packaging/Gzip.cmake
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

install(TARGETS host conduit_sdk EXPORT ConduitTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY host/include/host include/conduit DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS conduit
        LIBRARY DESTINATION ${CONDUIT_INSTALL_PLUGINDIR}
        RUNTIME DESTINATION ${CONDUIT_INSTALL_PLUGINDIR})
# Exported too, as Conduit::conduit-host: a plug-in project's tests run the installed host.
install(TARGETS conduit-host EXPORT ConduitTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(package_dir ${CONDUIT_INSTALL_PACKAGEDIR})
install(EXPORT ConduitTargets NAMESPACE Conduit:: DESTINATION ${package_dir})
configure_package_config_file(cmake/ConduitConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/ConduitConfig.cmake
                              INSTALL_DESTINATION ${package_dir}
                              PATH_VARS CONDUIT_INSTALL_PLUGINDIR)
# One major version is one contract: find_package(Conduit 1.x) takes any 1.y with y >= x
# (docs/kit.md, "Which SDK a plug-in takes").
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ConduitConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ConduitConfig.cmake ${CMAKE_BINARY_DIR}/ConduitConfigVersion.cmake
              cmake/ConduitPlugin.cmake cmake/PlugInExports.map
        DESTINATION ${package_dir})
install(FILES cmake/packaging/copyright DESTINATION ${CONDUIT_INSTALL_DOCDIR})

if(WIN32)
  install(FILES ${CONDUIT_WINDOWS_RUNTIME_PATHS} DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The toolchain's DLLs come with their debug information (libstdc++ is 23 MB of it); a
  # stripping install, the packages' (CPACK_STRIP_FILES), drops it as it does from ours.
  foreach(path IN LISTS CONDUIT_WINDOWS_RUNTIME_PATHS)
    get_filename_component(dll ${path} NAME)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${dll}\")
endif()")
  endforeach()
  install(FILES ${CONDUIT_WINDOWS_RUNTIME_NOTICES} DESTINATION ${CONDUIT_INSTALL_DOCDIR})
  # A plug-in for this SDK is built with the toolchain that built the SDK (one file, that needs
  # no other), and its tests run the SDK's conduit-host.exe under wine (docs/kit.md, "Plug-ins
  # for Windows").
  set(toolchain "${CMAKE_TOOLCHAIN_FILE}")
  if(CONDUIT_MSVC_SYSROOT)
    # The Microsoft-ABI toolchain is a folder (its layer of headers and start-up code): the SDK
    # ships it whole, under a toolchain file that includes it.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/cmake/msvc/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/conduit/msvc)
    set(toolchain ${CMAKE_BINARY_DIR}/sdk/toolchain.cmake)
    file(WRITE ${toolchain} "# The SDK's Microsoft-ABI cross toolchain (msvc/README.md).\n"
                            "include(\${CMAKE_CURRENT_LIST_DIR}/msvc/clang-cl-x86_64.cmake)\n")
  endif()
  set(CONDUIT_SDK_TOOLCHAIN_FILE "${toolchain}" CACHE FILEPATH
      "The toolchain file that the SDK ships as share/conduit/toolchain.cmake")
  if(CONDUIT_SDK_TOOLCHAIN_FILE)
    install(FILES ${CONDUIT_SDK_TOOLCHAIN_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/conduit
            RENAME toolchain.cmake)
  endif()
  if(CONDUIT_INSTALLED_WINE_RUN)
    install(PROGRAMS ${CONDUIT_INSTALLED_WINE_RUN} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
else()
  # pkg-config finds the prefix from the file's own folder.
  file(RELATIVE_PATH CONDUIT_PC_PREFIX ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig
       ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" CONDUIT_PC_PREFIX "${CONDUIT_PC_PREFIX}")
  configure_file(cmake/packaging/conduit.pc.in ${CMAKE_BINARY_DIR}/conduit.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/conduit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

  configure_file(docs/man/conduit-host.1.in ${CMAKE_BINARY_DIR}/man/conduit-host.1 @ONLY)
  conduit_gzip(${CMAKE_BINARY_DIR}/man/conduit-host.1 conduit_man_page)
  install(FILES ${CMAKE_BINARY_DIR}/man/conduit-host.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
