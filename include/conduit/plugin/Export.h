/// @file
/// CONDUIT_PLUGIN_EXPORT, the mark of a module's one export.
#pragma once

/// @def CONDUIT_PLUGIN_EXPORT
/// Marks the one function that a plug-in module exports: `extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn*
/// GetPlugIn()`. Build plug-ins with hidden visibility (conduit_add_plugin does), so that nothing
/// else leaves them.
#if defined(_WIN32)
#define CONDUIT_PLUGIN_EXPORT __declspec(dllexport)
#else
#define CONDUIT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
