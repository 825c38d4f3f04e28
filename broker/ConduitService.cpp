/*
 * Returns a constant service ID, so the answer needs no state.
 */
#include "broker/ConduitService.h"

#include "conduit/Ids.h"

namespace conduit {

ServiceID ConduitService::GetServiceID() const { return kConduitService; }

}  // namespace conduit
