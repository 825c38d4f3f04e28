// A provider of tables: it takes sources named *.csv, *.tsv, *.tab or *.psv, reads them as
// RFC 4180 does, and gives their columns, rows and header. Its defaults come from the source:
// the delimiter and whether a header comes first, sniffed from the first lines.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "CsvDialect.h"
#include "CsvReader.h"
#include "CsvSniffer.h"
#include "Decline.h"
#include "HostObjects.h"
#include "SampleIds.h"
#include "SourceText.h"
#include "TextEncoding.h"
#include "conduit/Ids.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "conduit/plugin/PlugInObject.h"
#include "conduit/plugin/ProviderBase.h"
#include "host/FixedServiceProvider.h"

namespace {

bool HasTableName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view extension : {".csv", ".tsv", ".tab", ".psv"}) {
    if (name.ends_with(extension)) return true;
  }
  return false;
}

struct Sample {
  std::string bytes;
  bool complete;  // the whole source
};

Sample ReadSample(IHostStream& source) {
  std::string bytes = samples::ReadSource(source, samples::kCsvSniffLength);
  const bool complete = bytes.size() < samples::kCsvSniffLength;
  return {std::move(bytes), complete};
}

std::map<std::string, std::string> ToStrings(const OptionMap& options) {
  std::map<std::string, std::string> strings;
  for (const auto& [name, value] : options) strings.emplace(name.ToUTF8(), value.ToUTF8());
  return strings;
}

// The first record's fields, joined with ", ", in UTF-8.
std::string HeaderText(const samples::CsvRecord& names, bool latin1) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += latin1 ? samples::Latin1ToUtf8(name) : name;
  }
  return text;
}

class CsvProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 50; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream* source) override {
    const Sample sample = ReadSample(*source);
    const samples::CsvDialect dialect = samples::SniffCsvDialect(sample.bytes, sample.complete);
    OptionMap defaults;
    defaults.emplace("delimiter", samples::DelimiterOption(dialect.delimiter).c_str());
    defaults.emplace("header", samples::HeaderOption(dialect.header).c_str());
    return defaults;
  }
  HostString GetName() override { return "csv"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    return HasTableName(source->GetName().ToUTF8()) ? kTrue : kFalse;
  }

  IHostUnknown* Process(IHostUnknown*, IHostStream* source, OptionMap& options) override {
    return Describe(*source, options);
  }

  // Without options, the table is read as sniffed.
  IHostUnknown* ProcessWithoutOptions(IHostUnknown*, IHostStream* source, IHostUnknown*) override {
    return Describe(*source, OptionMap());
  }

 private:
  static IHostUnknown* Describe(IHostStream& source, const OptionMap& options) {
    const Sample sample = ReadSample(source);
    samples::CsvDialect dialect = samples::SniffCsvDialect(sample.bytes, sample.complete);
    if (std::string problem = samples::LayOptionsOver(ToStrings(options), dialect);
        !problem.empty()) {
      return samples::Decline(problem);
    }
    // The encoding of the names: UTF-8 when the first lines are, else ISO-8859-1.
    const bool latin1 = !samples::IsWellFormedUtf8(sample.bytes, !sample.complete);

    samples::CsvReader reader(dialect.delimiter, 1);
    samples::SourceChunks chunks(source);
    for (auto chunk = chunks.Next(); !chunk.empty(); chunk = chunks.Next()) reader.Feed(chunk);
    reader.Finish();

    const bool header = dialect.header && reader.Records() > 0;
    auto table = samples::CreateAttributeList();
    if (!table) return nullptr;
    samples::AddAttribute(*table, "columns", std::to_string(reader.MostFields()));
    samples::AddAttribute(*table, "rows", std::to_string(reader.Records() - (header ? 1 : 0)));
    if (header) {
      samples::AddAttribute(*table, "header", HeaderText(reader.KeptRecords().front(), latin1));
    }
    return samples::ResultOf(table);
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
