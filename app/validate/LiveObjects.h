#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/application/HostObject.h"
#include "host/application/ObjectModel.h"

namespace app::validate {

// Which host objects of the object model live, and which parts each has. The validator adds a
// witness part to every class it defines; the witness is made last and destroyed first, so its
// birth and death are the object's. This lets a check tell a result that carries its own
// reference from one that points into an object already gone, without touching that pointer.
class LiveObjects {
 public:
  // The implementation and interface ID of the witness, from the validator's own block.
  static constexpr ImplementationID kWitness = 0x7F001;

  // Registers the witness with `model`, for classes that Witnessed made.
  static void RegisterWitness(host::ObjectModel& model);
  // `type` with a witness part.
  static host::HostObjectClass Witnessed(host::HostObjectClass type);

  // The live object of the model that `pointer` is, or is a part of; nil when there is none.
  static const host::HostObject* Find(const void* pointer) noexcept;
  static bool IsLive(const host::HostObject* object) noexcept;
  // Whether `pointer` was an object, or a part of one, that died since the last ForgetTheDead.
  static bool Died(const void* pointer) noexcept;
  static void ForgetTheDead() noexcept;
  static std::size_t Count() noexcept;

  // What the validator knows of `object` beyond its class, for a later report of its death,
  // e.g. "the result of Process(text)".
  static void Name(const host::HostObject* object, const std::string& description);
  // Marks `object` as the object of the class under validation that a check calls.
  static void MarkSubject(const host::HostObject* object);
  // Whether such an object died during a call since the last time this was asked.
  static bool TakeSubjectDeath() noexcept;
  // The call under way, whose name an object that dies meanwhile keeps; nil between calls.
  static void During(const std::string* call) noexcept;
  // What `pointer` was, when it was an object of the model, or a part of one, that died among
  // the last thousand or so: "the result of Process(text) (an attribute list), destroyed during
  // Handle(text)"; empty when it is not known. `when` receives the part after the comma.
  static std::string DescribeDead(const void* pointer, std::string* when = nullptr);
};

}  // namespace app::validate
