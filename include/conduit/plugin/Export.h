#pragma once

// Marks the one function that a plug-in module exports: `extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn*
// GetPlugIn()`. Build plug-ins with hidden visibility, so that nothing else leaves them.
#if defined(_WIN32)
#define CONDUIT_PLUGIN_EXPORT __declspec(dllexport)
#else
#define CONDUIT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
