#include "host/application/Quarantine.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace host {
namespace {

// Enough for every slot of any interface of the host and the module.
constexpr int kSlots = 64;

struct Kept {
  void (*free)(void*, std::size_t);
  void* memory;
  std::size_t size;
};

struct State {
  Kept* ring = nullptr;  // from malloc, so that keeping allocates nothing
  std::size_t capacity = 0;
  std::size_t next = 0;   // where the next block goes
  std::size_t count = 0;  // how many are kept
  StaleCall onCall = nullptr;
};

State& TheState() noexcept {
  static constinit State state;
  return state;
}

template <int Slot>
void StaleSlot(const void* first, const void* second) {
  if (const StaleCall onCall = TheState().onCall) onCall(first, second, Slot);
  // The handler ends the process; without one there is nothing sound to go on with.
  std::abort();
}

// Laid out as a virtual table is on both ABIs: the Itanium ABI's offset to the top and type
// information first, then the slots; the Microsoft ABI reads the slots alone.
template <std::size_t... Slot>
constexpr auto MakeTable(std::index_sequence<Slot...>) {
  struct Table {
    const void* top;
    const void* type;
    void (*slots[kSlots])(const void*, const void*);
  };
  return Table{nullptr, nullptr, {&StaleSlot<static_cast<int>(Slot)>...}};
}
constinit const auto kStaleTable = MakeTable(std::make_index_sequence<kSlots>());

void ReturnOne(const Kept& kept) noexcept { kept.free(kept.memory, kept.size); }

}  // namespace

void Quarantine::Start(std::size_t capacity, StaleCall onCall) noexcept {
  Stop();
  State& state = TheState();
  if (capacity == 0) return;
  state.ring = static_cast<Kept*>(std::malloc(capacity * sizeof(Kept)));
  if (!state.ring) return;
  state.capacity = capacity;
  state.onCall = onCall;
}

void Quarantine::Empty() noexcept {
  State& state = TheState();
  if (!state.ring) return;
  // Oldest first, as they would have gone.
  const std::size_t oldest = (state.next + state.capacity - state.count) % state.capacity;
  for (std::size_t i = 0; i < state.count; ++i)
    ReturnOne(state.ring[(oldest + i) % state.capacity]);
  state.count = 0;
  state.next = 0;
}

void Quarantine::Stop() noexcept {
  State& state = TheState();
  if (!state.ring) return;
  Empty();
  std::free(state.ring);
  state = State();
}

bool Quarantine::Keep(void* object, std::size_t objectSize, void (*free)(void*, std::size_t),
                      void* memory, std::size_t size) noexcept {
  State& state = TheState();
  if (!state.ring) return false;
  if (state.count == state.capacity) {
    ReturnOne(state.ring[state.next]);
    --state.count;
  }
  if (objectSize >= sizeof(void*)) {
    const void* const table = &kStaleTable.slots;
    *static_cast<const void**>(object) = table;
  }
  state.ring[state.next] = {free, memory, size};
  state.next = (state.next + 1) % state.capacity;
  ++state.count;
  return true;
}

}  // namespace host
