#include "plugin/PlugIn.h"

#include "host/InterfacePtr.h"
#include "host/Session.h"
#include "plugin/ImplementationRecord.h"
#include "plugin/ModuleStatics.h"
#include "plugin/ResourceFile.h"

namespace conduit {

HostFile PlugIn::GetResourceFile() {
  WResourceAccess access(&ModuleResourceFile());
  return *access.GetResourceFile();
}

void PlugIn::RegisterImplementations(PlugInID id) {
  // Without a session or its object model there is no one to register with.
  auto objectModel =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  if (!objectModel) return;
  for (const ImplementationRecord* record = ImplementationRecord::Head(); record;
       record = record->Next()) {
    objectModel->RegisterImplementation(
        id, record->GetID(), record->GetCreate(), record->GetDestroy(), record->GetSize(),
        record->GetReserved(0), record->GetReserved(1), record->GetReserved(2));
  }
}

}  // namespace conduit
