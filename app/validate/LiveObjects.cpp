/*
 * Keeps track of which host objects are alive by adding a witness part to their classes. When an
 * object is made, its witness records the addresses of the object and its parts; when it is
 * destroyed, the witness moves that record to the list of the dead and writes a fixed-size grave.
 * The lookups compare addresses against these records, which all sit in one state shared by the
 * process. Classes must pass through Witnessed before their objects are made, or those objects go
 * unseen.
 */
#include "validate/LiveObjects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace app::validate {
namespace {

// Holds addresses without references, so tracking an object does not keep it alive.
struct Tracked {
  const host::HostObject* object;
  std::vector<const void*> parts;  // the object itself among them
  std::string description;         // what the validator named it, if anything
  bool subject = false;            // the object of the class under validation
};

// Fixed room, so that remembering the dead allocates nothing: the heap check counts every byte.
constexpr std::size_t kMostParts = 8;
// Longer text is cut here; the buffers have one more byte for the terminator.
constexpr std::size_t kMostText = 240;
// An unused grave has a part count of 0, so it matches no pointer, not even null.
struct Grave {
  const void* parts[kMostParts];
  std::size_t partCount;
  char what[kMostText + 1];
  char when[kMostText + 1];
};
// The graves form a ring: the 1025th death overwrites the first.
constexpr std::size_t kGraves = 1024;

void Copy(char (&into)[kMostText + 1], const std::string& text) {
  const std::size_t length = std::min(text.size(), kMostText);
  std::memcpy(into, text.data(), length);
  into[length] = '\0';
}

// The two records of the dead differ in life: `dead` lasts until ForgetTheDead and serves Died,
// while the graves outlast that and serve DescribeDead.
struct State {
  std::map<const IHostUnknown*, Tracked> live;  // by the witness
  std::vector<Tracked> dead;
  std::set<InterfaceID> interfaces;  // every ID that a witnessed class binds
  // Borrowed from the caller of During, so the string must live until During is called again; null
  // means that no call is running.
  const std::string* during = nullptr;
  bool subjectDied = false;  // during a call
  std::array<Grave, kGraves> graves{};
  std::size_t nextGrave = 0;
};

State& TheState() {
  static State state;
  return state;
}

bool Has(const Tracked& tracked, const void* pointer) {
  return std::find(tracked.parts.begin(), tracked.parts.end(), pointer) != tracked.parts.end();
}

// Needs the host object still readable, since it asks for its class name. The object's own address
// is the first part, so the limit of eight never drops it.
void Bury(State& state, const Tracked& tracked) {
  Grave& grave = state.graves[state.nextGrave];
  state.nextGrave = (state.nextGrave + 1) % kGraves;
  grave.partCount = std::min(tracked.parts.size(), kMostParts);
  std::copy_n(tracked.parts.begin(), grave.partCount, grave.parts);
  const std::string kind = "an object of class \"" + tracked.object->GetName() + "\"";
  Copy(grave.what, tracked.description.empty() ? kind : tracked.description + " (" + kind + ")");
  Copy(grave.when, state.during ? "destroyed during " + *state.during
                                : "destroyed when the validator released what it held of it");
}

// The part that tells; it answers nothing, as no plug-in asks for it.
class Witness final : public IHostUnknown {
 public:
  explicit Witness(IHostUnknown* owner) {
    // The model makes the witness last, so every other part of the owner exists and is bound.
    const auto* object = static_cast<const host::HostObject*>(owner);
    Tracked tracked{object, {object}, {}, false};
    for (const InterfaceID id : TheState().interfaces) {
      // The witness is still under construction, so it must not be asked for itself.
      if (id == LiveObjects::kWitness) continue;
      IHostUnknown* part = owner->QueryInterface(id);
      if (!part) continue;
      tracked.parts.push_back(part);
      // Only the address is wanted; a reference kept here would stop the object from ever dying.
      part->Release();
    }
    TheState().live.emplace(this, std::move(tracked));
  }
  ~Witness() {
    State& state = TheState();
    const auto found = state.live.find(this);
    if (found == state.live.end()) return;
    // Burying and the subject test both read the record, so they come before the move that empties
    // it.
    Bury(state, found->second);
    // Stays set once a subject died during a call, until TakeSubjectDeath clears it; deaths
    // between calls do not count.
    state.subjectDied = state.subjectDied || (found->second.subject && state.during);
    state.dead.push_back(std::move(found->second));
    state.live.erase(found);
  }

  IHostUnknown* QueryInterface(InterfaceID) const override { return nullptr; }
  // The counts do nothing because the witness lives exactly as long as its owner.
  void AddRef() const override {}
  void Release() const override {}

  static IHostUnknown* Create(IHostUnknown* owner) { return new Witness(owner); }
  static void Destroy(IHostUnknown* part) { delete static_cast<Witness*>(part); }
  static std::size_t Size() { return sizeof(Witness); }
};

}  // namespace

void LiveObjects::RegisterWitness(host::ObjectModel& model) {
  model.RegisterImplementation(0, kWitness, &Witness::Create, &Witness::Destroy, &Witness::Size,
                               nullptr, nullptr, nullptr);
}

host::HostObjectClass LiveObjects::Witnessed(host::HostObjectClass type) {
  // The IDs are gathered before the witness's own is added. They build up over all witnessed
  // classes, so a witness also asks its owner for interfaces it lacks and skips the nulls.
  for (const host::InterfaceBinding& binding : type.interfaces) {
    TheState().interfaces.insert(binding.interface);
  }
  type.interfaces.push_back({kWitness, kWitness});
  return type;
}

const host::HostObject* LiveObjects::Find(const void* pointer) noexcept {
  for (const auto& [witness, tracked] : TheState().live) {
    if (Has(tracked, pointer)) return tracked.object;
  }
  return nullptr;
}

bool LiveObjects::IsLive(const host::HostObject* object) noexcept {
  // Compares addresses without following the pointer, so it may be asked about an object already
  // destroyed.
  for (const auto& [witness, tracked] : TheState().live) {
    if (tracked.object == object) return true;
  }
  return false;
}

// Does not look at the live objects: an address used again by a new object still counts as died
// until ForgetTheDead.
bool LiveObjects::Died(const void* pointer) noexcept {
  const State& state = TheState();
  return std::any_of(state.dead.begin(), state.dead.end(),
                     [&](const Tracked& tracked) { return Has(tracked, pointer); });
}

void LiveObjects::ForgetTheDead() noexcept { TheState().dead.clear(); }

std::size_t LiveObjects::Count() noexcept { return TheState().live.size(); }

void LiveObjects::Name(const host::HostObject* object, const std::string& description) {
  for (auto& [witness, tracked] : TheState().live) {
    if (tracked.object == object) tracked.description = description;
  }
}

void LiveObjects::MarkSubject(const host::HostObject* object) {
  for (auto& [witness, tracked] : TheState().live) {
    if (tracked.object == object) tracked.subject = true;
  }
}

bool LiveObjects::TakeSubjectDeath() noexcept {
  // Reading clears the flag, so two deaths before one question are told as one.
  return std::exchange(TheState().subjectDied, false);
}

void LiveObjects::During(const std::string* call) noexcept { TheState().during = call; }

std::string LiveObjects::DescribeDead(const void* pointer, std::string* when) {
  const State& state = TheState();
  // The latest first: memory of an older one may have been used again.
  for (std::size_t i = 1; i <= kGraves; ++i) {
    // Walks backwards from the newest grave; adding kGraves keeps the unsigned index from wrapping
    // below zero. With nextGrave at 3 it visits 2, 1, 0, then 1023.
    const Grave& grave = state.graves[(state.nextGrave + kGraves - i) % kGraves];
    if (std::find(grave.parts, grave.parts + grave.partCount, pointer) ==
        grave.parts + grave.partCount) {
      continue;
    }
    // Written only on a match, so the caller's string keeps its old value when nothing is found.
    if (when) *when = grave.when;
    return std::string(grave.what) + ", " + grave.when;
  }
  return "";
}

}  // namespace app::validate
