// The csv provider's reading (decoding, sniffing, reading) over the tables of
// conformance/csv/ (csv-spectrum's and our own), against the records that Python's csv module
// gives them, stored beside each table by conformance/generate_csv_cases.py.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CsvReader.h"
#include "CsvSniffer.h"
#include "TableText.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Tables() {
  std::vector<fs::path> tables;
  for (const auto& entry : fs::directory_iterator(CONDUIT_CONFORMANCE_FOLDER "/csv")) {
    const std::string extension = entry.path().extension().string();
    // The .json answers lie in the same folder and are passed over here.
    if (extension == ".csv" || extension == ".tsv") tables.push_back(entry.path());
  }
  // A directory iterator gives no set order; sorting keeps the order of the tests the same from
  // run to run.
  std::sort(tables.begin(), tables.end());
  return tables;
}

std::string Contents(const fs::path& path) {
  // Binary mode keeps line ends and byte-order marks as they are stored, since they are part of
  // what is tested.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class CsvConformance : public ::testing::TestWithParam<fs::path> {};

TEST_P(CsvConformance, ReadsTheRecordsPythonReads) {
  const fs::path& table = GetParam();
  const std::string text = samples::TableTextOf(Contents(table));
  // The sniffer gets the whole text, hence true for a complete sample, and learns from the file
  // name whether the table is tab-separated.
  const samples::CsvDialect dialect =
      samples::SniffCsvDialect(text, true, samples::HasTabSeparatedName(table.filename().string()));
  // The reader keeps at most 1000 records, so a longer table could not match its full answer.
  samples::CsvReader reader(dialect.delimiter, dialect.quoting, 1000);
  reader.Feed(text);
  reader.Finish();
  fs::path answer = table;
  // The answer to "x.csv" is "x.json"; a table "x.tsv" would share it.
  answer.replace_extension(".json");
  std::ifstream file(answer);
  const auto expected = nlohmann::json::parse(file).get<std::vector<samples::CsvRecord>>();
  EXPECT_THAT(reader.KeptRecords(), ::testing::ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Tables, CsvConformance, ::testing::ValuesIn(Tables()),
                         [](const auto& info) {
                           // The extension stays in the name, so "x.csv" and "x.tsv" give
                           // different tests.
                           std::string name;
                           for (const char c : info.param.filename().string())
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
