// A provider of tables: it takes sources named *.csv, *.tsv, *.tab or *.psv, reads them as
// Python's csv module does (RFC 4180, with a quote that opens no field being data; *.tsv as the
// IANA type, without quoting), and gives their columns, rows and header. Its defaults come from
// the source: the delimiter, whether fields may be quoted and whether a header comes first,
// sniffed from the first lines. A table in UTF-16 or UTF-32 with a byte-order mark is decoded
// first.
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
#include "TableText.h"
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
  std::string text;   // UTF-8, or one byte a character
  bool complete;      // the whole source
  bool tabSeparated;  // named so
};

Sample ReadSample(IHostStream& source) {
  const std::string bytes = samples::ReadSource(source, samples::kCsvSniffLength);
  const bool complete = bytes.size() < samples::kCsvSniffLength;
  return {samples::TableTextOf(bytes), complete,
          samples::HasTabSeparatedName(source.GetName().ToUTF8())};
}

samples::CsvDialect SniffedDialect(const Sample& sample) {
  return samples::SniffCsvDialect(sample.text, sample.complete, sample.tabSeparated);
}

std::map<std::string, std::string> ToStrings(const OptionMap& options) {
  std::map<std::string, std::string> strings;
  for (const auto& [name, value] : options) strings.emplace(name.ToUTF8(), value.ToUTF8());
  return strings;
}

// The first record's fields, joined with ", ", in UTF-8.
std::string HeaderText(const samples::CsvRecord& names, bool singleByte) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += singleByte ? samples::Windows1252ToUtf8(name) : name;
  }
  return text;
}

class CsvProvider final : public conduit::ProviderBase {
 public:
  using ProviderBase::ProviderBase;

  int32 GetPriority() override { return 50; }
  OptionMap GetDefaultOptions(IHostUnknown*, IHostStream* source) override {
    const samples::CsvDialect dialect = SniffedDialect(ReadSample(*source));
    OptionMap defaults;
    defaults.emplace("delimiter", samples::DelimiterOption(dialect.delimiter).c_str());
    defaults.emplace("header", samples::HeaderOption(dialect.header).c_str());
    defaults.emplace("quotes", samples::QuotesOption(dialect.quoting).c_str());
    return defaults;
  }
  HostString GetName() override { return "csv"; }
  bool16 CanHandle(IHostUnknown*, IHostStream* source) override {
    if (HasTableName(source->GetName().ToUTF8())) return kTrue;
    return samples::Refuse("it takes only sources named *.csv, *.tsv, *.tab or *.psv");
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
    samples::CsvDialect dialect = SniffedDialect(sample);
    if (std::string problem = samples::LayOptionsOver(ToStrings(options), dialect);
        !problem.empty()) {
      return samples::Decline(problem);
    }
    // The encoding of the names: UTF-8 when the first lines are (or were decoded into it), else
    // one byte a character.
    const bool singleByte = !samples::IsWellFormedUtf8(sample.text, !sample.complete);

    samples::CsvReader reader(dialect.delimiter, dialect.quoting, 1);
    samples::TableText text;
    std::string decoded;
    samples::SourceChunks chunks(source);
    for (auto chunk = chunks.Next(); !chunk.empty(); chunk = chunks.Next()) {
      decoded.clear();
      text.Feed(chunk, decoded);
      reader.Feed(decoded);
    }
    decoded.clear();
    text.Finish(decoded);
    reader.Feed(decoded);
    reader.Finish();

    const bool header = dialect.header && reader.Records() > 0;
    auto table = samples::CreateAttributeList();
    if (!table) return nullptr;
    samples::AddAttribute(*table, "columns", std::to_string(reader.MostFields()));
    samples::AddAttribute(*table, "rows", std::to_string(reader.Records() - (header ? 1 : 0)));
    if (header) {
      samples::AddAttribute(*table, "header", HeaderText(reader.KeptRecords().front(), singleByte));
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
