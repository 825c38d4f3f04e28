#include "attributes/ConduitAttributes.h"

namespace conduit {

int32 ConduitAttributes::GetLength() const { return static_cast<int32>(values_.size()); }
bool16 ConduitAttributes::GetURI(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetLocalName(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetQName(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(const WideString&, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetType(const WideString&, const WideString&, WideString&) const {
  return kFalse;
}
bool16 ConduitAttributes::GetValue(const WideString&, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetValue(const WideString&, const WideString&, WideString&) const {
  return kFalse;
}
bool16 ConduitAttributes::GetValue(uint32, WideString&) const { return kFalse; }
bool16 ConduitAttributes::GetIndex(const WideString&, int32&) const { return kFalse; }
bool16 ConduitAttributes::GetIndex(const WideString&, const WideString&, int32&) const {
  return kFalse;
}
bool16 ConduitAttributes::HasAttribute(const WideString&) const { return kFalse; }
bool16 ConduitAttributes::HasAttribute(const HostString&) const { return kFalse; }
WideString ConduitAttributes::GetStringValue(const WideString&, const WideString*) const {
  return WideString();
}
HostString ConduitAttributes::GetStringValue(const HostString&, const HostString&) const {
  return HostString();
}
bool16 ConduitAttributes::GetBooleanValue(const WideString&, bool16 d) const { return d; }
bool16 ConduitAttributes::GetBooleanValue(const HostString&, bool16 d) const { return d; }
int32 ConduitAttributes::GetNumberValue(const WideString&, int32 d) const { return d; }
int32 ConduitAttributes::GetNumberValue(const HostString&, int32 d) const { return d; }
void ConduitAttributes::AddAttribute(const WideString&, const WideString&, const WideString&) {}

}  // namespace conduit
