# Puts a copy of the installed Conduit module into the plug-in folder ${plugins}, and again
# whenever the installed one changes.
set(conduit_module conduit${CMAKE_SHARED_MODULE_SUFFIX})
add_custom_command(OUTPUT ${plugins}/${conduit_module}
                   COMMAND ${CMAKE_COMMAND} -E copy ${CONDUIT_PLUGIN_DIR}/${conduit_module}
                           ${plugins}
                   DEPENDS ${CONDUIT_PLUGIN_DIR}/${conduit_module}
                   VERBATIM)
add_custom_target(conduit-module ALL DEPENDS ${plugins}/${conduit_module})
