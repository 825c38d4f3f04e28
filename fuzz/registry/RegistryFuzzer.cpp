// The module's data registry and options record against standard-container models. Stored
// objects count their references, and when the registry releases them (in Clear and in its
// destruction) they may call back into the registry: look up, list, register and clear. While
// that release walk runs every entry still shows, Register stores nothing and Clear does
// nothing more; each stored pointer is released once, in ascending name order.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "Check.h"
#include "Failures.h"
#include "HostFixture.h"
#include "Text.h"
#include "conduit/IConduitOptions.h"
#include "conduit/IDataRegistry.h"
#include "conduit/Ids.h"
#include "host/application/Ledger.h"
#include "host/application/RefCounted.h"

namespace {

using fuzz::Show;
using fuzz::Units;
using Model = std::map<std::u16string, int>;  // name to the index of the stored object

std::u16string PickName(FuzzedDataProvider& input) {
  static const std::u16string kNames[] = {u"", u"a", u"b", u"A", u"ab", u"\u00E9", u"\U0001F600"};
  std::u16string name = input.PickValueInArray(kNames);
  if (input.ConsumeIntegralInRange(0, 5) == 0) name += input.ConsumeIntegral<char16_t>();
  return name;
}

class RegistryRun;

std::string Indices(const std::vector<int>& indices) {
  std::string text;
  for (const int index : indices) text += (text.empty() ? "" : " ") + std::to_string(index);
  return "[" + text + "]";
}

// An object that the registry stores. The harness keeps one reference on it throughout, so the
// registry's releases never end it; each of them may run a reentrant call of the registry.
class Stored final : public host::RefCounted<IHostUnknown> {
 public:
  Stored(RegistryRun& run, int index) : run_(run), index_(index) {}
  IHostUnknown* QueryInterface(InterfaceID) const override { return nullptr; }
  void Release() const override;

 private:
  RegistryRun& run_;
  int index_;
};

class RegistryRun {
 public:
  RegistryRun(FuzzedDataProvider& input, IDataRegistry& registry, IConduitOptions& options)
      : input_(input), registry_(registry), options_(options) {
    for (int i = 0; i < 3; ++i)
      stored_[i] = host::InterfacePtr<Stored>::Adopt(new Stored(*this, i));
  }

  void Run() {
    while (input_.remaining_bytes() > 0) {
      const bool failing = fuzz::MaybeFailAllocation(input_, 6, 4);
      try {
        Step();
      } catch (const std::bad_alloc&) {
        FUZZ_CHECK(failing, "std::bad_alloc without a failing allocation");
      }
      host::Ledger::StopFailing();
      ExpectModel();
    }
  }

  // The registry's destruction: the release walk of Clear, then nothing is left to release.
  void ExpectDestruction(host::InterfacePtr<IDataRegistry> lastReference) {
    BeginWalk();
    lastReference.Reset();
    EndWalk();
    for (const auto& object : stored_) {
      FUZZ_CHECK(object->GetRefCount() == 1, "the destroyed registry kept a reference");
    }
  }

  // Called by a stored object at every Release while the harness holds it.
  void OnRelease(int index) {
    FUZZ_CHECK(walking_, "the registry released an object outside Clear and destruction");
    released_.push_back(index);
    // A Release does not throw: its calls of the registry get all the memory they need. Clear
    // and destruction allocate nothing, so no failure that the step armed is lost.
    host::Ledger::StopFailing();
    if (input_.remaining_bytes() == 0) return;
    switch (input_.ConsumeIntegralInRange(0, 4)) {
      case 0: {  // every entry shows until the walk is done
        for (const auto& [name, stored] : walkModel_) {
          FUZZ_CHECK(registry_.Lookup(fuzz::Host(name)) == stored_[stored].get(),
                     "during the release walk Lookup(" + Show(name) + ") lost its entry");
        }
        break;
      }
      case 1: {
        const RegistryMap& map = registry_.GetMap();
        FUZZ_CHECK(map.size() == walkModel_.size(), "during the release walk GetMap lost entries");
        break;
      }
      case 2: {  // stores nothing and takes no reference
        const std::u16string name = PickName(input_);
        Stored& object = *stored_[input_.ConsumeIntegralInRange(0, 2)];
        const int32 references = object.GetRefCount();
        registry_.Register(fuzz::Host(name), &object);
        FUZZ_CHECK(
            object.GetRefCount() == references && registry_.GetMap().size() == walkModel_.size(),
            "Register during the release walk stored " + Show(name));
        break;
      }
      case 3: {  // does nothing more: the running walk empties the registry
        const std::size_t releasedBefore = released_.size();
        registry_.Clear();
        FUZZ_CHECK(
            released_.size() == releasedBefore && registry_.GetMap().size() == walkModel_.size(),
            "Clear during the release walk released or removed entries");
        break;
      }
      default:
        break;
    }
  }

 private:
  void Step() {
    switch (input_.ConsumeIntegralInRange(0, 6)) {
      case 0:
      case 1: {
        const std::u16string name = PickName(input_);
        const int index = input_.ConsumeIntegralInRange(0, 2);
        registry_.Register(fuzz::Host(name), stored_[index].get());
        model_.try_emplace(name, index);
        break;
      }
      case 2:
        registry_.Register(fuzz::Host(PickName(input_)), nullptr);
        break;
      case 3: {
        const std::u16string name = PickName(input_);
        const auto found = model_.find(name);
        FUZZ_CHECK(registry_.Lookup(fuzz::Host(name)) ==
                       (found == model_.end() ? nullptr : stored_[found->second].get()),
                   "Lookup(" + Show(name) + ")");
        break;
      }
      case 4:
        BeginWalk();
        registry_.Clear();
        EndWalk();
        break;
      case 5: {
        const bool16 flag = input_.ConsumeIntegral<bool16>();
        const int32 number = input_.ConsumeIntegral<int32>();
        options_.SetOptions(flag, number);
        flag_ = flag;
        number_ = number;
        break;
      }
      default:
        FUZZ_CHECK(options_.GetFlag() == flag_ && options_.GetNumber() == number_,
                   "the options record gave " + std::to_string(options_.GetFlag()) + " and " +
                       std::to_string(options_.GetNumber()) + ", not " + std::to_string(flag_) +
                       " and " + std::to_string(number_));
        break;
    }
  }

  void BeginWalk() {
    walking_ = true;
    walkModel_ = model_;
    released_.clear();
  }

  // Every stored pointer released once, in ascending name order, and nothing left.
  void EndWalk() {
    walking_ = false;
    std::vector<int> expected;
    for (const auto& [name, index] : walkModel_) expected.push_back(index);
    FUZZ_CHECK(released_ == expected, "the release walk released the objects " +
                                          Indices(released_) + ", not " + Indices(expected) +
                                          " (name order)");
    model_.clear();
  }

  void ExpectModel() const {
    const RegistryMap& map = registry_.GetMap();
    FUZZ_CHECK(map.size() == model_.size(), "the registry holds " + std::to_string(map.size()) +
                                                " entries, not " + std::to_string(model_.size()));
    auto expected = model_.begin();
    for (const auto& [name, object] : map) {
      FUZZ_CHECK(
          Units(name) == expected->first && object == stored_[expected->second].get(),
          "GetMap shows " + Show(Units(name)) + " where the model has " + Show(expected->first));
      ++expected;
    }
    for (int i = 0; i < 3; ++i) {
      int32 entries = 0;
      for (const auto& entry : model_) entries += entry.second == i;
      FUZZ_CHECK(stored_[i]->GetRefCount() == 1 + entries,
                 "a stored object has " + std::to_string(stored_[i]->GetRefCount() - 1) +
                     " references from the registry, not " + std::to_string(entries));
    }
  }

  FuzzedDataProvider& input_;
  IDataRegistry& registry_;
  IConduitOptions& options_;
  std::array<host::InterfacePtr<Stored>, 3> stored_;
  Model model_;
  Model walkModel_;
  bool walking_ = false;
  std::vector<int> released_;
  bool16 flag_ = 0;
  int32 number_ = -1;
};

void Stored::Release() const {
  // The harness's own reference is the last; only the registry's come before it.
  if (GetRefCount() > 1) run_.OnRelease(index_);
  RefCounted::Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ConduitPlugIns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InputSession session(fuzz::ConduitPlugIns(), fuzz::ConduitClasses());
  auto registry =
      session.Make<IDataRegistry>(conduit::kDataRegistryClass, conduit::kIID_IDataRegistry);
  auto options =
      session.Make<IConduitOptions>(conduit::kConduitOptionsClass, conduit::kIID_IConduitOptions);
  FuzzedDataProvider input(data, size);
  RegistryRun run(input, *registry, *options);
  FUZZ_CHECK(options->GetFlag() == 0 && options->GetNumber() == -1,
             "a new options record does not hold 0 and -1");
  run.Run();
  options.Reset();
  // The registry's last reference goes with its destruction, whose walk may call back into it.
  run.ExpectDestruction(std::move(registry));
  return 0;
}
