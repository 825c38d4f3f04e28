#pragma once

// Moved to the public plug-in kit.
#include "conduit/plugin/CHostUnknown.h"
