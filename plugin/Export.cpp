#include "conduit/plugin/Export.h"
#include "host/IPlugIn.h"
#include "plugin/ModuleStatics.h"

// The module's one export, under its plain name.
extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &conduit::ModulePlugIn(); }
