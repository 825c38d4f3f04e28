#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/IHostStream.h"
#include "host/InterfacePtr.h"
#include "host/application/RefCounted.h"

namespace app::validate {

// A source of one shape, as a broker may hand it to a provider.
struct Shape {
  std::string name;        // for findings: "empty", "random bytes (517)", ...
  std::string sourceName;  // what the stream's GetName answers
  std::string bytes;
  int32 start = 0;                  // where the stream is when the provider gets it
  bool failingSetPosition = false;  // SetPosition answers false and moves nothing
  bool setsErrorCode = false;       // ... and sets the host's global error code to 1
  int32 mostPerRead = 0x7FFFFFFF;   // a stream that reads in short pieces
};

// The stream of a shape; it counts its references, so checks can see what a call kept.
class ShapedStream final : public host::RefCounted<IHostStream> {
 public:
  static host::InterfacePtr<ShapedStream> Create(const Shape& shape);

  IHostUnknown* QueryInterface(InterfaceID iid) const override;
  int32 Read(void* buffer, int32 count) override;
  bool16 SetPosition(int32 offset, int32 origin) override;
  int32 GetPosition() const override { return position_; }
  int32 GetLength() const override { return static_cast<int32>(shape_.bytes.size()); }
  HostString GetName() const override { return HostString(shape_.sourceName.c_str()); }

 private:
  explicit ShapedStream(Shape shape) : shape_(std::move(shape)), position_(shape_.start) {}
  Shape shape_;
  int32 position_;
};

// The shapes a provider gets in the sources check, for a strictness: empty, one byte, text of
// several formats, random bytes, documents nested a million levels deep, a huge source, sources
// not at their start, sources whose SetPosition fails, sources that read in short pieces; and
// each sample, whole, cut short and in those shapes. Random bytes come from a fixed seed, so
// every run offers the same.
std::vector<Shape> SourceShapes(int strictness, const std::vector<std::string>& samples);

// A few plain sources, of the common formats and the samples, that every provider takes or
// declines quickly: the base of the references, options, ranking and memory checks. The odd
// shapes are the sources check's.
std::vector<Shape> PlainShapes(const std::vector<std::string>& samples);

}  // namespace app::validate
