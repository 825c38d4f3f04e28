/// @file
/// The host's byte stream, IHostStream, the source of the broker's operations.
#pragma once

#include "host/IHostUnknown.h"
#include "host/Strings.h"

// Where IHostStream::SetPosition counts from.
inline constexpr int32 kStreamFromCurrent = 0;  ///< the current position
inline constexpr int32 kStreamFromStart = 1;    ///< the start
inline constexpr int32 kStreamFromEnd = 2;      ///< the end

/// A readable byte stream with a position.
class IHostStream : public IHostUnknown {
 public:
  /// Reads up to `count` bytes into `buffer` and answers how many it read; 0 at the end.
  virtual int32 Read(void* buffer, int32 count) = 0;
  /// Moves to `offset` from `origin`, clipped to the stream; SetPosition(0, kStreamFromStart)
  /// rewinds. Answers false when the origin is unknown, which leaves the position alone.
  virtual bool16 SetPosition(int32 offset, int32 origin) = 0;
  /// The position, in bytes from the start.
  virtual int32 GetPosition() const = 0;
  /// The length in bytes.
  virtual int32 GetLength() const = 0;
  /// A name for people: the file's path, or what the creator called it.
  virtual HostString GetName() const = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IHostStream() = default;
};
