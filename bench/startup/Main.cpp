// The start-up benchmark: conduit-host over plug-in folders of N generated providers (N = 10,
// 100, 1000 by default), side by side in one run: the cold start (no cache of known plug-ins),
// the warm start (the cache filled), and the floor, which loads the same modules in one process
// with nothing but the host's own calls. Before any figure it checks that the cold and the warm
// start answer alike, and that the floor registered what the host did. docs/performance.md
// keeps the figures and tells how to rerun them.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Floor.h"
#include "Measure.h"
#include "PlugInFolder.h"
#include "discovery/KnownPlugIns.h"
#include "host/application/PlugInModule.h"

namespace conduit::bench {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Settings {
  std::vector<unsigned> sizes = {10, 100, 1000};
  int runs = 5;
  unsigned hangs = 10;
  double hangLimit = 2;   // seconds
  std::string probeJobs;  // empty: conduit-host's default
  fs::path work;
};

// What one side of one size measured, the median of its runs.
struct Side {
  double seconds = 0;
  double peakMegabytes = 0;
  double hostKilobytes = 0;  // the host's live bytes at their peak
};

struct Row {
  unsigned size = 0;
  Side cold, warm, floor;
  // The medians of the ratios of each run: the sides of one run meet the same load.
  double warmToFloor = 0, coldToWarm = 0;
  std::uintmax_t cacheBytes = 0;
  double cacheReadMilliseconds = 0;
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "conduit_startup_bench: %s\n", why.c_str());
  std::exit(1);
}

std::vector<Json> JsonLines(const std::string& output) {
  std::vector<Json> lines;
  std::istringstream text(output);
  for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
  return lines;
}

fs::path MakeFolder(const Settings& settings, const ProviderCopies& copies, const std::string& name,
                    unsigned size, unsigned everyHang) {
  const fs::path folder = settings.work / name / "plugins";
  fs::remove_all(folder.parent_path());
  fs::create_directories(folder);
  fs::copy_file(CONDUIT_MODULE, folder / "conduit.so");
  for (unsigned i = 1; i <= size; ++i) {
    copies.Write(folder / CopyFile(i), i,
                 everyHang && i % everyHang == 0 ? Fault::kHang : Fault::kNone);
  }
  return folder;
}

std::vector<std::string> HostArguments(const Settings& settings, const fs::path& folder,
                                       const fs::path& cache, bool json) {
  std::vector<std::string> arguments = {"--plugins", folder.string(), "--cache", cache.string()};
  if (json) arguments.push_back("--json");
  if (!settings.probeJobs.empty()) {
    arguments.push_back("--probe-jobs");
    arguments.push_back(settings.probeJobs);
  }
  return arguments;
}

// The plug-ins that joined, by the lines of the report that name them.
unsigned Joined(const std::string& report) {
  static const std::regex kJoined("^  [^ ]+ +plug-in [0-9]+, ");
  unsigned joined = 0;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) joined += std::regex_search(line, kJoined);
  return joined;
}

// Checks a host's run: it succeeded, every module joined, and it answered as `expected` did.
void CheckHostRun(const Measured& run, unsigned size, const std::string& expected,
                  const char* which) {
  const std::string at = std::string(which) + " start at N = " + std::to_string(size);
  if (run.status != 0) {
    Fail(at + " ended with status " + std::to_string(run.status) + ":\n" + run.errors + run.output);
  }
  if (const unsigned joined = Joined(run.output); joined != size + 1) {
    Fail(at + ": " + std::to_string(joined) + " plug-ins joined");
  }
  if (!expected.empty() && run.output != expected) {
    Fail(at + " answers otherwise than the first cold start:\n--- first\n" + expected +
         "\n--- this\n" + run.output);
  }
}

// What the report as JSON lines tells: every plug-in's implementations, and the host's memory.
struct Told {
  unsigned implementations = 0;
  long long peakBytes = 0;
};

Told ReadJsonRun(const Measured& run, const char* which, unsigned size) {
  if (run.status != 0) Fail(std::string(which) + " JSON run failed: " + run.errors);
  Told told;
  for (const Json& line : JsonLines(run.output)) {
    const std::string type = line.value("type", "");
    if (type == "plugin") told.implementations += line.value("implementations", 0u);
    if (type == "ledger") told.peakBytes = line.value("peak_bytes", 0LL);
  }
  if (told.implementations < size) Fail(std::string(which) + " JSON run: too few plug-ins");
  return told;
}

// The runs of one side.
struct Runs {
  std::vector<double> seconds, megabytes, hostKilobytes;

  void Add(const Measured& run, long long hostBytes) {
    seconds.push_back(run.wall.count());
    megabytes.push_back(static_cast<double>(run.peakKilobytes) / 1024.0);
    hostKilobytes.push_back(static_cast<double>(hostBytes) / 1024.0);
  }
  Side Summary() const { return {Median(seconds), Median(megabytes), Median(hostKilobytes)}; }
};

double MedianRatio(const Runs& above, const Runs& below) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < above.seconds.size(); ++i) {
    ratios.push_back(above.seconds[i] / below.seconds[i]);
  }
  return Median(ratios);
}

double CacheReadMilliseconds(const fs::path& file) {
  std::vector<double> times;
  for (int i = 0; i < 21; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const app::KnownPlugIns known = app::KnownPlugIns::Load(file);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return Median(times);
}

Row MeasureSize(const Settings& settings, const ProviderCopies& copies, const std::string& self,
                unsigned size) {
  Row row;
  row.size = size;
  const auto making = std::chrono::steady_clock::now();
  const fs::path folder = MakeFolder(settings, copies, std::to_string(size), size, 0);
  std::fprintf(
      stderr, "N = %u: the folder made in %.0f ms\n", size,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - making).count());
  const fs::path cache = folder.parent_path() / "cache";
  const auto arguments = HostArguments(settings, folder, cache, false);

  // The answers as JSON lines once each, untimed: the cold and the warm start must agree there
  // too, and they tell the implementations and the host's memory.
  fs::remove_all(cache);
  const Measured coldJson = Run(CONDUIT_HOST_PROGRAM, HostArguments(settings, folder, cache, true));
  const Measured warmJson = Run(CONDUIT_HOST_PROGRAM, HostArguments(settings, folder, cache, true));
  const Told coldTold = ReadJsonRun(coldJson, "the cold", size);
  const Told warmTold = ReadJsonRun(warmJson, "the warm", size);
  if (coldJson.output != warmJson.output) {
    Fail("the cold and the warm start answer differently at N = " + std::to_string(size) +
         ":\n--- cold\n" + coldJson.output + "\n--- warm\n" + warmJson.output);
  }

  Runs cold, warm, floor;
  std::string expected;
  // Each run measures the three sides one after another.
  for (int r = 0; r < settings.runs; ++r) {
    fs::remove_all(cache);
    const Measured coldRun = Run(CONDUIT_HOST_PROGRAM, arguments);
    CheckHostRun(coldRun, size, expected, "the cold");
    if (expected.empty()) expected = coldRun.output;
    cold.Add(coldRun, coldTold.peakBytes);

    const Measured warmRun = Run(CONDUIT_HOST_PROGRAM, arguments);
    CheckHostRun(warmRun, size, expected, "the warm");
    warm.Add(warmRun, warmTold.peakBytes);

    const Measured floorRun = Run(self, {"--floor", folder.string()});
    if (floorRun.status != 0) Fail("the floor failed: " + floorRun.errors);
    const Json answer = Json::parse(floorRun.output);
    if (answer.value("implementations", 0u) != warmTold.implementations) {
      Fail("the floor registered " + answer.dump() + ", the host " +
           std::to_string(warmTold.implementations) + " implementations");
    }
    floor.Add(floorRun, answer.value("peak_bytes", 0LL));
  }
  row.cold = cold.Summary();
  row.warm = warm.Summary();
  row.floor = floor.Summary();
  row.warmToFloor = MedianRatio(warm, floor);
  row.coldToWarm = MedianRatio(cold, warm);
  const fs::path cacheFile = cache / "known-plugins.json";
  row.cacheBytes = fs::file_size(cacheFile);
  row.cacheReadMilliseconds = CacheReadMilliseconds(cacheFile);
  return row;
}

// The cold start of a folder of `size` providers of which `hangs`, spread through it, hang in
// Startup, with the probe limit of the settings; the run must leave out exactly those.
double MeasureHangs(const Settings& settings, const ProviderCopies& copies, unsigned size) {
  const fs::path folder = MakeFolder(settings, copies, "hangs", size, size / settings.hangs);
  const fs::path cache = folder.parent_path() / "cache";
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", settings.hangLimit);
  auto arguments = HostArguments(settings, folder, cache, true);
  arguments.insert(arguments.end(), {"--probe-timeout", limit});
  const Measured run = Run(CONDUIT_HOST_PROGRAM, arguments);
  unsigned hung = 0;
  const std::string reason = std::string("it did not answer the probe within ") + limit + " s";
  for (const Json& line : JsonLines(run.output)) {
    if (line.value("type", "") == "left-out") {
      if (line.value("reason", "") != reason) Fail("unexpected: " + line.dump());
      ++hung;
    }
  }
  if (run.status != 3 || hung != settings.hangs) {
    Fail("the run with hanging modules left out " + std::to_string(hung) + ", status " +
         std::to_string(run.status) + ":\n" + run.errors);
  }
  return run.wall.count();
}

std::vector<unsigned> ParseSizes(const char* text) {
  std::vector<unsigned> sizes;
  std::istringstream list(text);
  for (std::string item; std::getline(list, item, ',');) {
    const unsigned long size = std::stoul(item);
    if (size < 1 || size > 0xFFFF) Fail("a size is 1 to 65535: " + item);
    sizes.push_back(static_cast<unsigned>(size));
  }
  return sizes;
}

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  settings.work = fs::path(host::ExecutableDirectory()) / "startup-bench";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto value = [&](const char* name) -> const char* {
      const std::string prefix = std::string(name) + "=";
      return argument.starts_with(prefix) ? argv[i] + prefix.size() : nullptr;
    };
    if (const char* v = value("--sizes")) {
      settings.sizes = ParseSizes(v);
    } else if (const char* v = value("--runs")) {
      settings.runs = std::max(1, std::atoi(v));
    } else if (const char* v = value("--hangs")) {
      settings.hangs = static_cast<unsigned>(std::atoi(v));
    } else if (const char* v = value("--hang-limit")) {
      settings.hangLimit = std::atof(v);
    } else if (const char* v = value("--probe-jobs")) {
      settings.probeJobs = v;
    } else if (const char* v = value("--work")) {
      settings.work = fs::absolute(v);
    } else {
      Fail("unknown argument " + argument +
           "\nusage: conduit_startup_bench [--sizes=10,100,1000] [--runs=5] [--hangs=10] "
           "[--hang-limit=2] [--probe-jobs=N] [--work=DIR]");
    }
  }
  return settings;
}

void PrintTable(const std::vector<Row>& rows) {
  const Row& base = rows.front();
  std::printf(
      "| N | cold | warm | floor | warm / floor | cold / warm | peak RSS cold / warm / floor | "
      "RSS per plug-in warm / floor | host memory per plug-in warm / floor | cache file | cache "
      "read |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    const auto perPlugIn = [&](double value, double baseValue, double scale) {
      if (row.size == 0) return std::string("-");
      char text[32];
      std::snprintf(text, sizeof text, "%.1f KB", (value - baseValue) * scale / row.size);
      return std::string(text);
    };
    std::printf(
        "| %u | %.1f ms | %.1f ms | %.1f ms | %.2fx | %.2fx | %.1f / %.1f / %.1f MB | %s / %s | %s "
        "/ %s | %.1f KB | %.2f ms |\n",
        row.size, row.cold.seconds * 1000, row.warm.seconds * 1000, row.floor.seconds * 1000,
        row.warmToFloor, row.coldToWarm, row.cold.peakMegabytes, row.warm.peakMegabytes,
        row.floor.peakMegabytes,
        perPlugIn(row.warm.peakMegabytes, base.warm.peakMegabytes, 1024).c_str(),
        perPlugIn(row.floor.peakMegabytes, base.floor.peakMegabytes, 1024).c_str(),
        perPlugIn(row.warm.hostKilobytes, base.warm.hostKilobytes, 1).c_str(),
        perPlugIn(row.floor.hostKilobytes, base.floor.hostKilobytes, 1).c_str(),
        static_cast<double>(row.cacheBytes) / 1024.0, row.cacheReadMilliseconds);
  }
}

}  // namespace
}  // namespace conduit::bench

int main(int argc, char** argv) {
  using namespace conduit::bench;
  if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return RunFloor(argv[2]);
  const Settings settings = ParseSettings(argc, argv);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();

  ProviderCopies copies;
  std::string error;
  if (!copies.Load(STARTUP_TEMPLATE, STARTUP_METADATA, error)) Fail(error);

  // N = 0, the Conduit module alone, is the base of the figures per plug-in.
  std::vector<Row> rows = {MeasureSize(settings, copies, self, 0)};
  for (const unsigned size : settings.sizes) {
    rows.push_back(MeasureSize(settings, copies, self, size));
  }
  PrintTable(rows);
  if (settings.hangs > 0) {
    const Row& largest = rows.back();
    if (settings.hangs > largest.size) Fail("more hanging modules than modules");
    const double seconds = MeasureHangs(settings, copies, largest.size);
    const double more = seconds - largest.cold.seconds;
    std::printf(
        "\nN = %u, %u of them hanging, probe limit %g s: the cold start takes %.2f s, %.2f s more "
        "than without the hangs, %.2fx the limit\n",
        largest.size, settings.hangs, settings.hangLimit, seconds, more, more / settings.hangLimit);
  }
  return 0;
}
