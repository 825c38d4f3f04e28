// The module's attribute list, filled with the element's attributes and asked as its callers
// ask it: through IConduitAttributes, into output strings that the caller keeps from call to
// call. Also AddAttribute itself: a list filled with N attributes and freed, per attribute.
#include <string>
#include <vector>

#include "AttributeData.h"
#include "Cases.h"
#include "attributes/ConduitAttributes.h"

namespace conduit::bench {
namespace {

// The length is passed explicitly, from the size of `text`, so the size must fit in an int32.
WideString Wide(const std::string& text) {
  return WideString(text.data(), static_cast<int32>(text.size()));
}

// A qualified name that repeats an earlier one is dropped by the store, so the list can end up
// shorter than `attributes`. The temporary strings need to live only for the call, because the
// list keeps copies.
void Fill(IConduitAttributes& list, const std::vector<AttributeSpec>& attributes) {
  for (const AttributeSpec& attribute : attributes) {
    list.AddAttribute(Wide(attribute.uri), Wide(attribute.QName()), Wide(attribute.value));
  }
}

// The probes in the module's own strings.
struct ModuleProbes {
  // Parallel arrays: element i of each comes from probe i, so one index picks a matching position,
  // name, URI and local part. A new array must be filled in the same loop.
  std::vector<uint32> positions;
  std::vector<WideString> qNames;
  std::vector<HostString> hostQNames;
  std::vector<WideString> uris;
  std::vector<WideString> localNames;

  explicit ModuleProbes(const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
      positions.push_back(static_cast<uint32>(probe.position));
      qNames.push_back(Wide(probe.qName));
      hostQNames.emplace_back(probe.qName.c_str());
      uris.push_back(Wide(probe.uri));
      localNames.push_back(Wide(probe.localName));
    }
  }
};

void RunQuery(Meter& meter, const QueryCase& query, int count, bool hostStringNames) {
  const std::vector<AttributeSpec> attributes = MakeAttributes(count);
  const std::vector<Probe> probes = MakeProbes(attributes, query);
  ConduitAttributes made(nullptr);
  Fill(made, attributes);
  // Calls go through the interface, but the object is exactly a ConduitAttributes, so the typed
  // getters take their direct path into the store and never walk the list by position.
  const IConduitAttributes& list = made;
  const ModuleProbes asked(probes);
  const WideString fallback = Wide(kFallback);
  const HostString hostFallback(kFallback);
  // Shared by the lambdas through reference capture. A query that misses leaves `out` and `index`
  // as an earlier hit set them, so each result has to carry its own sign of success.
  WideString out;
  int32 index = 0;
  // The lambdas index the probe arrays unchecked, so the index they are given must stay below this
  // count.
  const std::size_t cycle = probes.size();
  using Text = Found<WideString>;

  switch (query.query) {
    case Query::kGetLength:
      return meter.Repeat(cycle, [&](std::size_t) { return list.GetLength(); });
    case Query::kGetURI:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return Text{list.GetURI(asked.positions[i], out) != 0, &out};
      });
    case Query::kGetLocalName:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return Text{list.GetLocalName(asked.positions[i], out) != 0, &out};
      });
    case Query::kGetQName:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return Text{list.GetQName(asked.positions[i], out) != 0, &out};
      });
    case Query::kGetValueAtPosition:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return Text{list.GetValue(asked.positions[i], out) != 0, &out};
      });
    case Query::kGetValueByQName:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return Text{list.GetValue(asked.qNames[i], out) != 0, &out};
      });
    case Query::kGetIndexByQName:
      // A miss gives -1 rather than the stale `index`; 0 would not do, being the position of the
      // first attribute.
      return meter.Repeat(
          cycle, [&](std::size_t i) { return list.GetIndex(asked.qNames[i], index) ? index : -1; });
    case Query::kGetValueByURI:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return Text{list.GetValue(asked.uris[i], asked.localNames[i], out) != 0, &out};
      });
    // The cost depends on the list's length: up to 16 attributes are scanned by prefix entry and
    // local part, while from 17 on the qualified name is formed and found by binary search, in at
    // most 5 comparisons for 17 names.
    case Query::kGetIndexByURI:
      return meter.Repeat(cycle, [&](std::size_t i) {
        return list.GetIndex(asked.uris[i], asked.localNames[i], index) ? index : -1;
      });
    case Query::kHasAttribute:
      // The HostString form first converts the name into a string the list reuses, then does the
      // same lookup, so the two branches differ by that conversion.
      if (hostStringNames) {
        return meter.Repeat(cycle,
                            [&](std::size_t i) { return list.HasAttribute(asked.hostQNames[i]); });
      }
      return meter.Repeat(cycle, [&](std::size_t i) { return list.HasAttribute(asked.qNames[i]); });
    // Both forms return a string by value, so every call includes making the result; the
    // HostString form also converts the found value.
    case Query::kGetStringValue:
      if (hostStringNames) {
        return meter.Repeat(cycle, [&](std::size_t i) {
          return list.GetStringValue(asked.hostQNames[i], hostFallback);
        });
      }
      return meter.Repeat(
          cycle, [&](std::size_t i) { return list.GetStringValue(asked.qNames[i], &fallback); });
    case Query::kGetBooleanValue:
      if (hostStringNames) {
        return meter.Repeat(cycle, [&](std::size_t i) {
          return list.GetBooleanValue(asked.hostQNames[i], kBooleanDefault);
        });
      }
      return meter.Repeat(cycle, [&](std::size_t i) {
        return list.GetBooleanValue(asked.qNames[i], kBooleanDefault);
      });
    // A present value is copied into a HostString and parsed on every call; the default is
    // returned only for an absent name.
    case Query::kGetNumberValue:
      if (hostStringNames) {
        return meter.Repeat(cycle, [&](std::size_t i) {
          return list.GetNumberValue(asked.hostQNames[i], kNumberDefault);
        });
      }
      return meter.Repeat(cycle, [&](std::size_t i) {
        return list.GetNumberValue(asked.qNames[i], kNumberDefault);
      });
  }
}

// One call fills a new list with `count` attributes and frees it.
void RunAdd(Meter& meter, int count, bool prefixed) {
  const std::vector<AttributeSpec> attributes =
      prefixed ? MakePrefixedAttributes(count) : MakeAttributes(count);
  // Converted before the repeated part, so that the lambda holds only the list's own work.
  std::vector<WideString> uris, qNames, values;
  for (const AttributeSpec& attribute : attributes) {
    uris.push_back(Wide(attribute.uri));
    qNames.push_back(Wide(attribute.QName()));
    values.push_back(Wide(attribute.value));
  }
  meter.Repeat(1, [&](std::size_t) {
    // The list must be new in every call: adding a stored name again changes nothing, so a reused
    // list would store nothing after the first round. Growth is included as well: room is made at
    // sizes 0, 8, 16 and so on, doubling, so 20 attributes make room three times.
    ConduitAttributes made(nullptr);
    IConduitAttributes& list = made;
    for (std::size_t i = 0; i < qNames.size(); ++i)
      list.AddAttribute(uris[i], qNames[i], values[i]);
    return list.GetLength();
  });
}

void AddAttributeCases(std::vector<Case>& cases) {
  for (const QueryCase& query : QueryCases()) {
    for (const int count : kAttributeCounts) {
      const std::string group = GroupName(query, count);
      // The lambda captures by value, because it outlives the loop variables `query` and `count`.
      // Both name forms share `group`, and only the second label tells them apart.
      cases.push_back({group, "module", [=](Meter& m) { RunQuery(m, query, count, false); }});
      if (HasHostStringForm(query.query)) {
        cases.push_back(
            {group, "module, HostString name", [=](Meter& m) { RunQuery(m, query, count, true); }});
      }
    }
  }
  for (const bool prefixed : {false, true}) {
    for (const int count : kAttributeCounts) {
      // A count of 8 with one prefix would give "attributes AddAttribute, N calls (one prefix)/8".
      const std::string group = std::string("attributes AddAttribute, N calls") +
                                (prefixed ? " (one prefix)" : "") + "/" + std::to_string(count);
      cases.push_back({group, "module", [=](Meter& m) { RunAdd(m, count, prefixed); }});
    }
  }
}

// Constructed during static initialization, which hands over the function; nothing else here
// refers to it.
const CaseFamily gAttributeCases(&AddAttributeCases);

}  // namespace
}  // namespace conduit::bench
