#include "attributes/QualifiedName.h"

#include <boost/shared_ptr.hpp>

#include "host/Allocator.h"

namespace conduit {
namespace {

constexpr UTF32TextChar kColon(0x3A);
constexpr int32 kRest = 0x7FFFFFFF;

struct DeleteSubstring {
  void operator()(WideString* part) const noexcept { delete part; }
};

// Owns a sub-string from the moment Substring returns it. The control block comes from the host
// too; if it cannot be had, the constructor deletes the sub-string before the exception leaves.
boost::shared_ptr<WideString> Hold(WideString* part) {
  return boost::shared_ptr<WideString>(part, DeleteSubstring(), host::HostAllocator<WideString>());
}

}  // namespace

void SplitQualifiedName(const WideString& qName, WideString& prefix, WideString& localName) {
  const int32 colon = qName.IndexOf(kColon, 0);
  if (colon < 0) {
    // Local part first, so that either output may be the name itself.
    localName = qName;
    prefix = WideString();
    return;
  }
  const boost::shared_ptr<WideString> before = Hold(qName.Substring(0, colon));
  const boost::shared_ptr<WideString> after = Hold(qName.Substring(colon + 1, kRest));
  prefix = *before;
  localName = *after;
}

}  // namespace conduit
