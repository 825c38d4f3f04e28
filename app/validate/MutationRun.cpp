// Mutations: for --seconds, the author's samples (without any, the plain sources) changed at
// random and offered to fresh objects as the broker offers a source: cut short, bytes changed, a
// piece repeated, a piece nested deep. A parser that trusts what it reads crashes, throws, hangs
// or leaks on one such; the seed makes the same mutants again, so `--seed` repeats a finding.
#include <algorithm>
#include <chrono>
#include <random>

#include "host/ErrorUtils.h"
#include "validate/Checks.h"

namespace app::validate {
namespace {

using Random = std::mt19937_64;

// A mutant stays below this, so that a run makes many.
constexpr std::size_t kMostBytes = 4u << 20;
constexpr std::size_t kMostChanged = 8;
constexpr std::size_t kMostRepeatedPiece = 64;
constexpr std::size_t kMostRepeats = 1000;
constexpr std::size_t kMostNestedPiece = 16;
constexpr std::size_t kLeastNesting = 10000;
constexpr std::size_t kMostNesting = 200000;

bool Opens(char c) { return c == '<' || c == '[' || c == '{' || c == '('; }

std::string Piece(const std::string& bytes, std::size_t at, std::size_t length, std::size_t times) {
  std::string mutant = bytes.substr(0, at);
  const std::string piece = bytes.substr(at, length);
  mutant.reserve(bytes.size() + piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) mutant += piece;
  return mutant + bytes.substr(at);
}

// A nested piece begins where something opens, when the source has such, and ends before the
// next opening: `<item>` of XML, `[` or `{"a": ` of JSON.
std::pair<std::size_t, std::size_t> NestingPiece(Random& random, const std::string& bytes) {
  std::vector<std::size_t> openings;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (Opens(bytes[i])) openings.push_back(i);
  }
  std::size_t at = random() % bytes.size();
  if (!openings.empty() && random() % 4 != 0) at = openings[random() % openings.size()];
  std::size_t end = at + 1;
  while (end < bytes.size() && end - at < kMostNestedPiece && !Opens(bytes[end])) ++end;
  return {at, end - at};
}

Shape Mutate(Random& random, const Shape& base, const std::string& label) {
  Shape mutant = base;
  mutant.start = 0;
  const std::string& bytes = base.bytes;
  const std::size_t size = bytes.size();
  switch (random() % 4) {
    case 0: {
      const std::size_t length = random() % size;
      mutant.bytes = bytes.substr(0, length);
      mutant.name = label + " cut after " + std::to_string(length) + " bytes";
      break;
    }
    case 1: {
      const std::size_t changed = 1 + random() % kMostChanged;
      for (std::size_t i = 0; i < changed; ++i) {
        mutant.bytes[random() % size] ^= static_cast<char>(1 + random() % 255);
      }
      mutant.name = label + " with " + std::to_string(changed) + " byte" +
                    (changed == 1 ? "" : "s") + " changed";
      break;
    }
    case 2: {
      const std::size_t at = random() % size;
      const std::size_t length = 1 + random() % std::min(kMostRepeatedPiece, size - at);
      const std::size_t times = 2 + random() % (kMostRepeats - 1);
      mutant.bytes = Piece(bytes, at, length, times);
      mutant.name = label + " with the " + std::to_string(length) + " bytes at " +
                    std::to_string(at) + " repeated " + std::to_string(times) + " times";
      break;
    }
    default: {
      const auto [at, length] = NestingPiece(random, bytes);
      const std::size_t room = size < kMostBytes ? kMostBytes - size : 0;
      const std::size_t most = std::max<std::size_t>(1, room / length);
      const std::size_t times =
          std::min(most, kLeastNesting + random() % (kMostNesting - kLeastNesting));
      mutant.bytes = Piece(bytes, at, length, times);
      mutant.name = label + " with the " + std::to_string(length) + " bytes at " +
                    std::to_string(at) + " nested " + std::to_string(times) + " times";
      break;
    }
  }
  return mutant;
}

// Offers `shape` as the broker would; false once a finding was made.
bool Offer(Bench& bench, const ClassMetadata& type, const Shape& shape) {
  const int findings = bench.Report().Findings();
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  const LedgerMark mark;
  {
    auto subject = MakeProvider(bench, type);
    if (!subject) return false;
    IConduitProvider* provider = subject.part.get();
    auto source = ShapedStream::Create(shape);
    HeldResults results(bench);
    OfferAsTheBroker(bench, *provider, *source, shape, results);
    results.Done(subject);
  }
  ErrorUtils::SetGlobalErrorCode(0, nullptr, nullptr, nullptr);
  if (const std::string left = mark.Left(); !left.empty()) {
    bench.Find("its calls on " + shape.name + " left " + left +
               " once its object and result were released");
  }
  return bench.Report().Findings() == findings;
}

}  // namespace

void CheckMutations(Bench& bench, const ClassMetadata& type) {
  std::vector<Shape> bases;
  for (const Shape& shape : PlainShapes(bench.Line().samples)) {
    // The author's samples when there are, else the plain sources.
    const bool sample = shape.name.starts_with("the sample ");
    if (!shape.bytes.empty() && (sample || bench.Line().samples.empty())) bases.push_back(shape);
  }
  if (bases.empty()) return;
  const std::uint64_t seed = bench.Line().seed;
  // Another stream than the random run's, from the same seed.
  Random random(seed ^ type.id ^ 0x6D757461746573ull);
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long long>(bench.Line().seconds * 1000));
  for (int index = 1; std::chrono::steady_clock::now() < end; ++index) {
    const Shape& base = bases[random() % bases.size()];
    const Shape mutant = Mutate(
        random, base,
        "mutant " + std::to_string(index) + " of seed " + std::to_string(seed) + ": " + base.name);
    if (!Offer(bench, type, mutant)) break;
  }
}

}  // namespace app::validate
