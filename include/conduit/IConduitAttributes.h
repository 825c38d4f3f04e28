#pragma once

#include "host/ISAXAttributes.h"
#include "host/SlotOrder.h"
#include "host/Strings.h"

// An attribute list that callers fill, with typed getters by qualified name. A getter of an
// absent name gives the default.
class IConduitAttributes : public ISAXAttributes {
 public:
  HOST_SLOT_ORDER_2(virtual bool16 HasAttribute(const WideString& qName) const = 0,
                    virtual bool16 HasAttribute(const HostString& qName) const = 0);
  // A nil default gives the empty string.
  HOST_SLOT_ORDER_2(virtual WideString GetStringValue(const WideString& qName,
                                                      const WideString* defaultValue) const = 0,
                    virtual HostString GetStringValue(const HostString& qName,
                                                      const HostString& defaultValue) const = 0);
  // "false" reads as 0, every other value as 1.
  HOST_SLOT_ORDER_2(virtual bool16 GetBooleanValue(const WideString& qName, bool16 defaultValue)
                        const = 0,
                    virtual bool16 GetBooleanValue(const HostString& qName, bool16 defaultValue)
                        const = 0);
  // The value as HostString::GetAsNumber reads it: a value that is not a number gives 0.
  HOST_SLOT_ORDER_2(virtual int32 GetNumberValue(const WideString& qName, int32 defaultValue)
                        const = 0,
                    virtual int32 GetNumberValue(const HostString& qName, int32 defaultValue)
                        const = 0);
  virtual void AddAttribute(const WideString& uri, const WideString& qName,
                            const WideString& value) = 0;

 protected:
  ~IConduitAttributes() = default;
};
