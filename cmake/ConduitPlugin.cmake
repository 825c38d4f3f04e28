# What a plug-in module is built with, in this tree and from the installed SDK.
set(CONDUIT_PLUGIN_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/PlugInExports.map)
if(WIN32)
  # The metadata travels as a resource.
  enable_language(RC)
endif()

# conduit_make_unloadable(<target>)
# GCC marks some template and inline statics of the standard library as unique symbols, and a
# library that defines one can never be unloaded: dlclose keeps it, with its statics, in memory.
function(conduit_make_unloadable target)
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()

# conduit_export_only_getplugin(<target>)
# On Linux, a linker version script keeps every symbol of the module local but GetPlugIn, also
# those that hidden visibility cannot reach (type information and statics of header-only
# libraries). On Windows only what __declspec(dllexport) marks leaves a DLL anyway.
function(conduit_export_only_getplugin target)
  if(NOT WIN32)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${CONDUIT_PLUGIN_EXPORTS_MAP}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CONDUIT_PLUGIN_EXPORTS_MAP})
  endif()
endfunction()

# conduit_embed_metadata(<target> <file>)
# Embeds the plug-in metadata <file> (JSON, see docs/app.md) in the module, where the host reads
# it without running the module: on Linux as the ELF section .conduit.metadata, added to the
# linked module by objcopy; on Windows as the RCDATA resource CONDUIT_METADATA.
function(conduit_embed_metadata target file)
  get_filename_component(file ${file} ABSOLUTE)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "conduit_embed_metadata(${target}): ${file} does not exist")
  endif()
  if(WIN32)
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-metadata.rc)
    file(CONFIGURE OUTPUT ${resource} CONTENT "CONDUIT_METADATA RCDATA \"${file}\"\n" @ONLY)
    target_sources(${target} PRIVATE ${resource})
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${file})
  else()
    if(NOT CMAKE_OBJCOPY)
      message(FATAL_ERROR "conduit_embed_metadata(${target}): objcopy not found (binutils)")
    endif()
    # A change of the metadata alone links the module again, and so embeds it again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --add-section .conduit.metadata=${file}
              --set-section-flags .conduit.metadata=contents,readonly $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()

# conduit_add_plugin(<name> <sources...> METADATA <file>)
# A plug-in module for the host: a shared library without the "lib" prefix, built against the
# Conduit SDK, that carries its metadata <file> and exports only GetPlugIn, which
# CONDUIT_PLUGIN_EXPORT marks. When CONDUIT_PLUGIN_OUTPUT_DIRECTORY is set, the module is built
# into that folder, so that it and the Conduit module can make one plug-in folder.
function(conduit_add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "METADATA" "")
  if(NOT arg_METADATA)
    message(FATAL_ERROR "conduit_add_plugin(${name}): name the plug-in's metadata with METADATA <file>")
  endif()
  add_library(${name} MODULE ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Conduit::sdk)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  conduit_make_unloadable(${name})
  conduit_export_only_getplugin(${name})
  conduit_embed_metadata(${name} ${arg_METADATA})
  if(CONDUIT_PLUGIN_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY}
      RUNTIME_OUTPUT_DIRECTORY ${CONDUIT_PLUGIN_OUTPUT_DIRECTORY})
  endif()
endfunction()
