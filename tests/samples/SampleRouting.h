#pragma once

#include <map>
#include <string>
#include <vector>

#include "HostTest.h"
#include "ScopedVariable.h"
#include "conduit/IConduit.h"
#include "host/IHostStream.h"
#include "host/InterfacePtr.h"
#include "host/application/HostObject.h"

namespace samples::test {

struct RoutedAttribute {
  std::string name, value, uri;
  bool operator==(const RoutedAttribute&) const = default;
};

// What came of routing one source through the broker's Process.
struct Routed {
  std::string provider;                        // whose Process ran; empty when none did
  std::map<std::string, std::string> options;  // what that provider got
  bool result = false;                         // whether it gave a result
  std::vector<RoutedAttribute> attributes;     // the result's, in order
  int32 errorCode = 0;                         // the global error code afterwards
  std::string errorMessage;
};

std::ostream& operator<<(std::ostream& out, const RoutedAttribute& attribute);

// The Conduit module and the sample modules, as the build made them, in the current session, with
// the classes that their metadata defines: the broker, every provider behind a proxy that notes
// which one ran and with which options, and the option supplier, with no user settings unless a
// test makes some. The modules stay loaded for the whole test program.
class SampleRouting : public conduit::test::HostTest {
 protected:
  SampleRouting();
  ~SampleRouting() override;

  Routed Route(IHostStream& source);
  Routed RouteFile(const std::string& path);
  Routed RouteBytes(const std::string& name, const std::string& bytes);

 private:
  conduit::test::ScopedVariable noSettingsFile_{"CONDUIT_OPTIONS_FILE", ""};
  conduit::test::ScopedVariable noCommandLine_{"CONDUIT_OPTIONS", std::nullopt};
  host::InterfacePtr<IConduit> broker_;
  std::vector<host::InterfacePtr<IHostUnknown>> objects_;
  Routed current_;
};

// The sample modules' folder in the build.
std::string SamplePlugInFolder();
// The shipped corpus of real file shapes.
std::string CorpusFolder();

}  // namespace samples::test
