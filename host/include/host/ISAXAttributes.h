#pragma once

#include "host/IHostUnknown.h"
#include "host/SlotOrder.h"
#include "host/Strings.h"

// The attribute list of an element, as a SAX parser of the host reports it. Positions count from
// 0. A query answers 1 when it found what it was asked for and writes its output only then.
class ISAXAttributes : public IHostUnknown {
 public:
  // Brackets a series of reads for lists that need to prepare one.
  virtual void BeginAccess() = 0;
  virtual int32 GetLength() const = 0;
  virtual void EndAccess() = 0;

  virtual bool16 GetURI(uint32 index, WideString& uri) const = 0;
  virtual bool16 GetLocalName(uint32 index, WideString& localName) const = 0;
  virtual bool16 GetQName(uint32 index, WideString& qName) const = 0;

  // The attribute's declared type, for lists that know one.
  HOST_SLOT_ORDER_3(virtual bool16 GetType(uint32 index, WideString& type) const = 0,
                    virtual bool16 GetType(const WideString& qName, WideString& type) const = 0,
                    virtual bool16 GetType(const WideString& uri, const WideString& localName,
                                           WideString& type) const = 0);

  HOST_SLOT_ORDER_3(virtual bool16 GetValue(const WideString& qName, WideString& value) const = 0,
                    virtual bool16 GetValue(const WideString& uri, const WideString& localName,
                                            WideString& value) const = 0,
                    virtual bool16 GetValue(uint32 index, WideString& value) const = 0);

  HOST_SLOT_ORDER_2(virtual bool16 GetIndex(const WideString& qName, int32& index) const = 0,
                    virtual bool16 GetIndex(const WideString& uri, const WideString& localName,
                                            int32& index) const = 0);

 protected:
  ~ISAXAttributes() = default;
};
