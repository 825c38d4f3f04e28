#include "host/IPlugIn.h"
#include "plugin/ModuleStatics.h"

#if defined(_WIN32)
#define CONDUIT_EXPORT __declspec(dllexport)
#else
#define CONDUIT_EXPORT __attribute__((visibility("default")))
#endif

// The module's one export, under its plain name.
extern "C" CONDUIT_EXPORT IPlugIn* GetPlugIn() { return &conduit::ModulePlugIn(); }
