#pragma once

#include "host/IHostUnknown.h"
#include "host/Strings.h"

// Where SetPosition counts from.
inline constexpr int32 kStreamFromCurrent = 0;
inline constexpr int32 kStreamFromStart = 1;
inline constexpr int32 kStreamFromEnd = 2;

// A readable byte stream.
class IHostStream : public IHostUnknown {
 public:
  // Reads up to `count` bytes and answers how many it read; 0 at the end.
  virtual int32 Read(void* buffer, int32 count) = 0;
  // Moves to `offset` from `origin`, clipped to the stream; SetPosition(0, kStreamFromStart)
  // rewinds. Answers false when the origin is unknown, which leaves the position alone.
  virtual bool16 SetPosition(int32 offset, int32 origin) = 0;
  virtual int32 GetPosition() const = 0;
  virtual int32 GetLength() const = 0;
  // A name for people: the file's path, or what the creator called it.
  virtual HostString GetName() const = 0;

 protected:
  ~IHostStream() = default;
};
