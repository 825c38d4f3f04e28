// The xml and csv sample providers on generated files of 1, 10 and 50 MB, routed through the
// broker's Process with the built modules. The xml provider reads the whole document, in parts as
// libxml2 asks for them, so its time grows with the file but its memory should not; told to stop
// at the root element's start tag (read=root), neither should move; the csv provider reads the
// whole table, so its time grows with it while its memory should not. Memory is the peak
// resident set of the process (Linux's VmHWM, reset before each size), and that peak above the
// resident set at the size's start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SampleIds.h"
#include "conduit/IConduit.h"
#include "conduit/Ids.h"
#include "host/application/HostSession.h"
#include "host/application/PlugInModule.h"
#include "host/application/Streams.h"

namespace {

namespace fs = std::filesystem;

// The Conduit module and the two providers in a session of their own, for the whole program.
class SampleHost {
 public:
  static SampleHost& Get() {
    static SampleHost host;
    return host;
  }

  // Nil when the provider gave nothing.
  // With `options` empty, the provider gets its defaults (or a supplier's); else these.
  host::InterfacePtr<IHostUnknown> Route(const std::string& path, OptionMap options = {}) {
    auto source = host::OpenFileStream(path);
    return host::InterfacePtr<IHostUnknown>::Adopt(broker_->Process(source.get(), options, kFalse));
  }

 private:
  SampleHost() : session_(host::HostSession::Create()) {
    host::SetExecutionContextSession(session_.get());
    const std::string bin = host::ExecutableDirectory();
    Load(bin + "conduit.so");
    Load(bin + "plugins/xml-provider.so");
    Load(bin + "plugins/csv-provider.so");
    host::ObjectModel& model = session_->GetObjectModel();
    model.DefineClass(conduit::kConduitClass,
                      {"Conduit",
                       {{conduit::kIID_IConduit, conduit::kConduitImplementation},
                        {kIID_IHostServiceProvider, conduit::kConduitServiceImplementation}}});
    model.DefineClass(
        conduit::kConduitAttributesClass,
        {"Attributes",
         {{conduit::kIID_IConduitAttributes, conduit::kConduitAttributesImplementation}}});
    model.DefineClass(
        conduit::kDataRegistryClass,
        {"DataRegistry", {{conduit::kIID_IDataRegistry, conduit::kDataRegistryImplementation}}});
    model.DefineClass(samples::kXmlProviderClass,
                      {"XmlProvider",
                       {{conduit::kIID_IConduitProvider, samples::kXmlProviderImplementation},
                        {kIID_IHostServiceProvider, samples::kXmlServiceImplementation}}});
    model.DefineClass(samples::kCsvProviderClass,
                      {"CsvProvider",
                       {{conduit::kIID_IConduitProvider, samples::kCsvProviderImplementation},
                        {kIID_IHostServiceProvider, samples::kCsvServiceImplementation}}});
    for (const ClassID type :
         {conduit::kConduitClass, samples::kXmlProviderClass, samples::kCsvProviderClass}) {
      auto object = host::InterfacePtr<IHostUnknown>::Adopt(model.CreateObject(type));
      session_->GetServiceRegistry().AddProvider(object.get());
      if (type == conduit::kConduitClass)
        broker_ = host::QueryInterfaceAs<IConduit>(object.get(), conduit::kIID_IConduit);
    }
  }

  void Load(const std::string& path) {
    std::string error;
    auto module = host::PlugInModule::Open(path, error);
    if (!module) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    IPlugIn* plugIn = module->GetPlugIn();
    plugIn->SetPlugInID(static_cast<PlugInID>(modules_.size() + 1));
    plugIn->RegisterImplementations(plugIn->GetPlugInID());
    modules_.push_back(std::move(module));
  }

  std::vector<std::unique_ptr<host::PlugInModule>> modules_;
  host::InterfacePtr<host::HostSession> session_;
  host::InterfacePtr<IConduit> broker_;
};

// A file of about `megabytes` MB made of `head`, `line` repeated with its number, and `tail`,
// made once and kept in the temporary folder.
std::string Generated(const std::string& name, int64_t megabytes, const std::string& head,
                      const std::string& line, const std::string& tail) {
  const fs::path path =
      fs::temp_directory_path() / ("conduit-bench-" + std::to_string(megabytes) + "mb-" + name);
  const auto size = static_cast<std::uintmax_t>(megabytes) << 20;
  std::error_code error;
  if (const auto existing = fs::file_size(path, error); !error && existing >= size)
    return path.string();
  std::ofstream file(path, std::ios::binary);
  file << head;
  for (int64_t i = 0; static_cast<std::uintmax_t>(file.tellp()) < size; ++i) {
    char text[256];
    const auto number = static_cast<long long>(i);
    std::snprintf(text, sizeof text, line.c_str(), number, number);
    file << text;
  }
  file << tail;
  return path.string();
}

// Kilobytes of the process's status field `name` ("VmRSS", "VmHWM").
int64_t StatusKilobytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    int64_t value = 0;
    if (key == name + ":" && status >> value) return value;
  }
  return -1;
}

// Sets the peak resident set back to the current one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void RouteFile(benchmark::State& state, const std::string& path, const OptionMap& options = {}) {
  SampleHost& host = SampleHost::Get();
  ResetPeak();
  const int64_t start = StatusKilobytes("VmRSS");
  host.Route(path, options);  // warms the page cache, outside the timing but not outside the peak
  for (auto _ : state) {
    auto result = host.Route(path, options);
    if (!result) state.SkipWithError("the provider gave nothing");
    benchmark::DoNotOptimize(result.get());
  }
  state.counters["file_MB"] = static_cast<double>(state.range(0));
  const int64_t peak = StatusKilobytes("VmHWM");
  state.counters["peak_KB_above_start"] = static_cast<double>(peak - start);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

std::string Catalog(int64_t megabytes) {
  return Generated("catalog.xml", megabytes,
                   "<?xml version=\"1.0\"?>\n<!-- generated -->\n"
                   "<catalog xmlns=\"urn:example\" version=\"2\" lang=\"en\">\n",
                   "  <item id=\"%lld\" name=\"thing number %lld\" price=\"12.50\"/>\n",
                   "</catalog>\n");
}

void XmlWholeDocument(benchmark::State& state) { RouteFile(state, Catalog(state.range(0))); }
BENCHMARK(XmlWholeDocument)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void XmlUpToTheRoot(benchmark::State& state) {
  OptionMap options;
  options.emplace("read", "root");
  RouteFile(state, Catalog(state.range(0)), options);
}
BENCHMARK(XmlUpToTheRoot)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void CsvTableShape(benchmark::State& state) {
  RouteFile(state, Generated("table.csv", state.range(0), "id,name,price,date\n",
                             "%lld,\"thing, number %lld\",12.50,2023-01-01\n", ""));
}
BENCHMARK(CsvTableShape)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
