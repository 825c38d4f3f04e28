// What run-time type information needs of the module: the virtual table of type_info, at which
// every type descriptor that the compiler emits points, and the head of the list on which
// type_info::name() keeps the names it makes.
#include <stdlib.h>
#include <vcruntime_typeinfo.h>

// vcruntime140 keeps the names on an interlocked singly-linked list, whose head is 16 bytes,
// aligned to 16, and empty when zero.
extern "C" {
struct __type_info_node {
  alignas(16) unsigned char _Header[16];
};
__type_info_node __type_info_root_node{};
}

type_info::~type_info() noexcept {}

namespace {

// The one slot of the table: the scalar deleting destructor. Type descriptors are static and
// never destroyed; nothing but a misuse reaches it.
void* __cdecl DeleteTypeInfo(type_info*, unsigned) { abort(); }

}  // namespace

// No type_info is ever constructed in C++, so the compiler never emits the table: it is defined
// here under the name that the type descriptors reference.
extern "C" void* const conduit_type_info_vftable[1] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<void*>(&DeleteTypeInfo)};
