/// @file
/// The host's SAX attribute list, ISAXAttributes.
#pragma once

#include "host/IHostUnknown.h"
#include "host/SlotOrder.h"
#include "host/Strings.h"

/// The attribute list of an element, as a SAX parser of the host reports it.
///
/// Positions count from 0. A query answers 1 when it found what it was asked for and writes its
/// output (replacing its whole content) only then; otherwise it answers 0 and leaves the output
/// exactly as it was.
class ISAXAttributes : public IHostUnknown {
 public:
  /// Brackets a series of reads, for lists that need to prepare one; see EndAccess.
  virtual void BeginAccess() = 0;
  /// The number of attributes.
  virtual int32 GetLength() const = 0;
  /// Ends the series of reads that BeginAccess began.
  virtual void EndAccess() = 0;

  /// The namespace URI of the attribute at `index`; 0 when `index` is not below GetLength.
  virtual bool16 GetURI(uint32 index, WideString& uri) const = 0;
  /// The local part of the qualified name at `index`; 0 when `index` is not below GetLength.
  virtual bool16 GetLocalName(uint32 index, WideString& localName) const = 0;
  /// The qualified name at `index`; 0 when `index` is not below GetLength.
  virtual bool16 GetQName(uint32 index, WideString& qName) const = 0;

  /// @{
  /// The attribute's declared type, by position, qualified name, or URI and local name, for
  /// lists that know one; a list that knows no types answers 0 and writes nothing.
  HOST_SLOT_ORDER_3(virtual bool16 GetType(uint32 index, WideString& type) const = 0,
                    virtual bool16 GetType(const WideString& qName, WideString& type) const = 0,
                    virtual bool16 GetType(const WideString& uri, const WideString& localName,
                                           WideString& type) const = 0);
  /// @}

  /// @{
  /// The value, by qualified name, by URI and local name, or by position; 0 and nothing
  /// written when there is no such attribute.
  HOST_SLOT_ORDER_3(virtual bool16 GetValue(const WideString& qName, WideString& value) const = 0,
                    virtual bool16 GetValue(const WideString& uri, const WideString& localName,
                                            WideString& value) const = 0,
                    virtual bool16 GetValue(uint32 index, WideString& value) const = 0);
  /// @}

  /// @{
  /// The position, by qualified name, or by URI and local name; 0 and nothing written when
  /// there is no such attribute.
  HOST_SLOT_ORDER_2(virtual bool16 GetIndex(const WideString& qName, int32& index) const = 0,
                    virtual bool16 GetIndex(const WideString& uri, const WideString& localName,
                                            int32& index) const = 0);
  /// @}

 protected:
  /// Not for callers: the object ends through its last Release.
  ~ISAXAttributes() = default;
};
