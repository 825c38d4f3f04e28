// A provider of comma-separated tables: it takes sources named *.csv and needs the option
// "delimiter"; without options it gives nothing.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "HostObjects.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

bool EndsWithCsv(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".csv") == 0;
}

std::string OptionOr(const OptionMap& options, const char* name, const std::string& fallback) {
  const auto found = options.find(name);
  return found == options.end() ? fallback : found->second.ToUTF8();
}

class CsvProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 50; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream*) override {
    OptionMap defaults;
    defaults.emplace("delimiter", ",");
    defaults.emplace("header", "yes");
    return defaults;
  }
  HostString GetName() override { return "csv"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    return EndsWithCsv(source->GetName().ToUTF8()) ? kTrue : kFalse;
  }

  IHostUnknown* Process(IHostUnknown*, IHostStream* source, OptionMap& options) override {
    const std::string delimiter = OptionOr(options, "delimiter", "");
    if (delimiter.size() != 1) return nullptr;
    const bool header = OptionOr(options, "header", "no") == "yes";

    std::vector<std::vector<std::string>> rows;
    std::string line;
    const std::string text = samples::ReadSource(*source) + "\n";
    for (const char c : text) {
      if (c != '\n') {
        if (c != '\r') line += c;
        continue;
      }
      if (!line.empty()) rows.push_back(Split(line, delimiter[0]));
      line.clear();
    }

    auto table = samples::CreateAttributeList();
    if (!table) return nullptr;
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    samples::AddAttribute(*table, "columns", std::to_string(columns));
    samples::AddAttribute(*table, "rows", std::to_string(rows.size() - (header && !rows.empty())));
    if (header && !rows.empty()) {
      std::string names;
      for (const std::string& name : rows.front()) names += (names.empty() ? "" : ", ") + name;
      samples::AddAttribute(*table, "header", names);
    }
    return samples::ResultOf(table);
  }

  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream*, IHostUnknown*) override {
    return nullptr;  // without a delimiter there is no table
  }

 private:
  static std::vector<std::string> Split(const std::string& line, char delimiter) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == delimiter)
        fields.emplace_back();
      else
        fields.back() += c;
    }
    return fields;
  }
};

constinit conduit::ImplementationList gRecords;
const conduit::ImplementationRecord gProviderRecord{gRecords, samples::kCsvProviderImplementation,
                                                    conduit::ImplementationOf<CsvProvider>{}};
const conduit::ImplementationRecord gServiceRecord{
    gRecords, samples::kCsvServiceImplementation,
    conduit::ImplementationOf<ServiceProviderOf<conduit::kConduitProviderService>>{}};
conduit::PlugInObject gPlugIn{gRecords};

}  // namespace

extern "C" CONDUIT_PLUGIN_EXPORT IPlugIn* GetPlugIn() { return &gPlugIn; }
