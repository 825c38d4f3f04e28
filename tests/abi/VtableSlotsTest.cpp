// The slot of every operation of VtableSlots.inc as this build's own compiler lays it out: under
// the Itanium ABI (GCC on Linux, MinGW for Windows), where a pointer to a virtual member function
// holds 1 plus the byte offset of its slot; or under the Microsoft ABI (clang-cl, MSVC), where it
// holds the address of a thunk that calls through the slot.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "attributes/ConduitAttributes.h"
#include "broker/Conduit.h"
#include "broker/ConduitService.h"
#include "conduit/IConduitOptions.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IDataRegistry.h"
#include "conduit/IOptionSupplier.h"
#include "host/CServiceProvider.h"
#include "host/IHostObjectModel.h"
#include "host/IHostServiceRegistry.h"
#include "host/IHostStream.h"
#include "host/ResourceAccess.h"
#include "plugin/PlugIn.h"
#include "plugin/ResourceFile.h"
#include "registry/ConduitOptions.h"
#include "registry/DataRegistry.h"

namespace {

template <class Class, class Function>
using MemberOf = Function Class::*;

#if defined(_MSC_VER)
constexpr std::ptrdiff_t kDestructorSlots = 1;  // the scalar deleting destructor

// The thunk loads the table pointer from the object (mov rax, [rcx]) and then goes through the
// slot at some offset from it: MSVC jumps through it (jmp [rax+offset]), Clang loads it first
// (mov rax, [rax+offset]; jmp rax), after a spill of `this` when it does not optimise. Anything
// else is not a virtual function's thunk.
template <class Member>
std::ptrdiff_t SlotOf(Member member) {
  static_assert(sizeof(member) >= sizeof(void*), "expected Microsoft's member pointer");
  const unsigned char* code;
  std::memcpy(&code, &member, sizeof code);  // the function's address comes first
  if (code[0] == 0xE9) {                     // an incremental link's jump to the function
    std::int32_t displacement;
    std::memcpy(&displacement, code + 1, sizeof displacement);
    code += 5 + displacement;
  }
  const unsigned char* const end = code + 32;
  while (code < end && !(code[0] == 0x48 && code[1] == 0x8B && code[2] == 0x01)) ++code;
  if (code == end) return -1;
  code += 3;
  if (code[0] == 0x48 && code[1] == 0x8B) {
    code += 2;  // mov rax, [rax+offset]
  } else if (code[0] == 0xFF) {
    code += 1;  // jmp [rax+offset]
  } else {
    return -1;
  }
  const unsigned char address = *code & 0xC7;  // [rax], [rax+offset8] or [rax+offset32]
  std::int32_t offset = 0;
  if (address == 0x40) {
    offset = static_cast<signed char>(code[1]);
  } else if (address == 0x80) {
    std::memcpy(&offset, code + 1, sizeof offset);
  } else if (address != 0x00) {
    return -1;
  }
  return offset / static_cast<std::ptrdiff_t>(sizeof(void*));
}
#else
constexpr std::ptrdiff_t kDestructorSlots = 2;  // the complete and the deleting destructor

template <class Member>
std::ptrdiff_t SlotOf(Member member) {
  static_assert(sizeof(member) == 2 * sizeof(std::ptrdiff_t), "expected Itanium's member pointer");
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  if ((words[0] & 1) == 0) return -1;  // not virtual
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}
#endif

// A destructor's slots cannot be pointed to; the test counts them and checks it is virtual.
template <class Class>
constexpr std::ptrdiff_t DestructorOf() {
  static_assert(std::has_virtual_destructor_v<Class>, "the table gives this class a destructor");
  return -1;
}

struct Row {
  const char* className;
  const char* name;
  const char* type;
  std::ptrdiff_t slot;  // as laid out; -1 for a destructor
  bool destructor;
};

const Row kRows[] = {
#define CONDUIT_SLOT(Class, Name, Type) \
  {#Class, #Name, #Type, SlotOf(static_cast<MemberOf<Class, Type>>(&Class::Name)), false},
#define CONDUIT_DESTRUCTOR(Class) {#Class, "", "", DestructorOf<Class>(), true},
#include "VtableSlots.inc"
#undef CONDUIT_SLOT
#undef CONDUIT_DESTRUCTOR
};

struct SlotCase {
  const Row* row;
  std::ptrdiff_t expected;
};

// Every operation with the slot that the table gives it under this build's ABI.
std::vector<SlotCase> OperationCases() {
  std::vector<SlotCase> cases;
  std::string className;
  std::ptrdiff_t next = 0;
  for (const Row& row : kRows) {
    if (row.className != className) {
      className = row.className;
      next = 0;
    }
    if (row.destructor) {
      next += kDestructorSlots;
      continue;
    }
    cases.push_back({&row, next++});
  }
  return cases;
}

void PrintTo(const SlotCase& slot, std::ostream* out) {
  *out << slot.row->className << "::" << slot.row->name << " " << slot.row->type;
}

class VtableSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(VtableSlots, OperationSitsInItsSlot) {
  EXPECT_EQ(GetParam().row->slot, GetParam().expected) << ::testing::PrintToString(GetParam());
}

// "ConduitAttributes_12_GetValue"
std::string CaseName(const ::testing::TestParamInfo<SlotCase>& info) {
  const std::string className = info.param.row->className;
  return className.substr(className.rfind(':') + 1) + "_" + std::to_string(info.param.expected) +
         "_" + info.param.row->name;
}

#if defined(_MSC_VER)
INSTANTIATE_TEST_SUITE_P(Microsoft, VtableSlots, ::testing::ValuesIn(OperationCases()), CaseName);
#else
INSTANTIATE_TEST_SUITE_P(Itanium, VtableSlots, ::testing::ValuesIn(OperationCases()), CaseName);
#endif

}  // namespace
