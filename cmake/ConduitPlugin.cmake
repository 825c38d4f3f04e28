# conduit_add_plugin(<name> <sources...>)
# A plug-in module for the host: a shared library without the "lib" prefix, built against the
# Conduit SDK, that exports only what CONDUIT_PLUGIN_EXPORT marks.
function(conduit_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE Conduit::sdk)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(CONDUIT_PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY}
      RUNTIME_OUTPUT_DIRECTORY ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY})
  endif()
endfunction()
