#include "host/CServiceProvider.h"

CServiceProvider::CServiceProvider(IHostUnknown* owner) noexcept : owner_(owner) {}

CServiceProvider::~CServiceProvider() = default;

IHostUnknown* CServiceProvider::QueryInterface(InterfaceID iid) const {
  if (!owner_) return nullptr;
  if (iid == kIID_IHostUnknown) {
    owner_->AddRef();
    return owner_;
  }
  return owner_->QueryInterface(iid);
}

void CServiceProvider::AddRef() const {
  if (owner_) owner_->AddRef();
}

void CServiceProvider::Release() const {
  if (owner_) owner_->Release();
}

bool16 CServiceProvider::HasMultipleIDs() const { return kFalse; }

void CServiceProvider::GetServiceIDs(ServiceIDList& ids) const { ids.push_back(GetServiceID()); }
