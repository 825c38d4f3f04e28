# Runs of the installed Conduit host over this project's plug-ins: the plug-in folder, where
# conduit_add_plugin puts them (CONDUIT_PLUGIN_OUTPUT_DIRECTORY), gets a copy of the installed
# Conduit module (again whenever the installed one changes), which every job needs, and
# conduit_host_test adds a test that routes a sample through the host.
set(plugins ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY})
set(conduit_module conduit${CMAKE_SHARED_MODULE_SUFFIX})
add_custom_command(OUTPUT ${plugins}/${conduit_module}
                   COMMAND ${CMAKE_COMMAND} -E copy ${CONDUIT_PLUGIN_DIR}/${conduit_module}
                           ${plugins}
                   DEPENDS ${CONDUIT_PLUGIN_DIR}/${conduit_module}
                   VERBATIM)
add_custom_target(conduit-module ALL DEPENDS ${plugins}/${conduit_module})

# conduit_host_test(<name> <source> <expected>)
# The installed host routes <source> through the broker with the plug-ins of ${plugins}, and its
# report must hold the text of <expected> (tests/RoutesSample.cmake).
function(conduit_host_test name source expected)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} "-DHOST=$<TARGET_FILE:Conduit::conduit-host>"
                   "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DPLUGINS=${plugins}
                   -DCACHE=${CMAKE_BINARY_DIR}/plugin-cache
                   -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/${source}
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/${expected}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/RoutesSample.cmake)
endfunction()
