#include "broker/Conduit.h"

namespace conduit {

IHostUnknown* Conduit::Handle(IHostStream*, OptionMap&, bool16) { return nullptr; }

IHostUnknown* Conduit::Resolve(IHostStream*, IHostUnknown*) { return nullptr; }

IHostUnknown* Conduit::Process(IHostStream*, OptionMap&, bool16) { return nullptr; }

}  // namespace conduit
