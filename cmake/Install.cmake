# The SDK: headers, the host's library, the module, the host application and a CMake package,
# so that a plug-in outside this tree builds with find_package(Conduit).
include(CMakePackageConfigHelpers)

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

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Conduit)
install(EXPORT ConduitTargets NAMESPACE Conduit:: DESTINATION ${package_dir})
configure_package_config_file(cmake/ConduitConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/ConduitConfig.cmake
                              INSTALL_DESTINATION ${package_dir}
                              PATH_VARS CONDUIT_INSTALL_PLUGINDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ConduitConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ConduitConfig.cmake ${CMAKE_BINARY_DIR}/ConduitConfigVersion.cmake
              cmake/ConduitPlugin.cmake cmake/PlugInExports.map
        DESTINATION ${package_dir})
if(WIN32)
  install(FILES ${CONDUIT_WINDOWS_RUNTIME_PATHS} DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
