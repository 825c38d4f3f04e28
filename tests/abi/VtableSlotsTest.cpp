// The slot of every operation of VtableSlots.inc as this build's own compiler lays it out, under
// the Itanium ABI (GCC on Linux, MinGW for Windows). There a pointer to a virtual member function
// holds 1 plus the byte offset of its slot.
#include <gtest/gtest.h>

#include <cstddef>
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

template <class Member>
std::ptrdiff_t SlotOf(Member member) {
  static_assert(sizeof(member) == 2 * sizeof(std::ptrdiff_t), "expected Itanium's member pointer");
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  if ((words[0] & 1) == 0) return -1;  // not virtual
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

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

// Every operation with the slot that the table gives it under the Itanium ABI.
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
      next += 2;  // the complete and the deleting destructor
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

INSTANTIATE_TEST_SUITE_P(Itanium, VtableSlots, ::testing::ValuesIn(OperationCases()), CaseName);

}  // namespace
