# conduit_make_unloadable(<target>)
# GCC marks some template and inline statics of the standard library as unique symbols, and a
# library that defines one can never be unloaded: dlclose keeps it, with its statics, in memory.
function(conduit_make_unloadable target)
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()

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
  conduit_make_unloadable(${name})
  if(CONDUIT_PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY}
      RUNTIME_OUTPUT_DIRECTORY ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY})
  endif()
endfunction()
