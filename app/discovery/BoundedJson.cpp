#include "discovery/BoundedJson.h"

#include <algorithm>
#include <set>
#include <vector>

namespace app {
namespace {

using Json = nlohmann::json;

// Text from the input, as a message shows it: quoted, and cut where it is long.
std::string Quoted(const std::string& text) { return ShownJson(Json(text)); }

// A key as a path shows it: .interfaces, or ["0x1AA02"] for one that is no plain word.
std::string Step(const std::string& key, bool first) {
  const bool word =
      !key.empty() && key.size() <= 40 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
      });
  if (!word) return "[" + Quoted(key) + "]";
  return first ? key : "." + key;
}

// A message of nlohmann's ends with the token it read, which may be the whole input.
std::string Cut(std::string message, std::size_t limit) {
  if (message.size() <= limit) return message;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  message.resize(cut);
  return message + "...";
}

// The SAX handler of the scan: it keeps one frame per open array or object, and stops the
// parser at the first value, key or level past a bound.
class BoundedScan {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  BoundedScan(const JsonBounds& bounds, std::string& error) : bounds_(bounds), error_(error) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(number_integer_t) { return Value(); }
  bool number_unsigned(number_unsigned_t) { return Value(); }
  bool number_float(number_float_t, const string_t&) { return Value(); }
  bool binary(binary_t&) { return Value(); }
  bool string(string_t& text) {
    if (!Value()) return false;
    if (text.size() > bounds_.stringBytes) {
      return Fail(Path(frames_.size()),
                  "a string of more than " + Count(bounds_.stringBytes) + " bytes");
    }
    return true;
  }
  bool start_object(std::size_t) { return Value() && Open(false); }
  bool start_array(std::size_t) { return Value() && Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& key) {
    Frame& object = frames_.back();
    const std::string where = Path(frames_.size() - 1);
    if (++object.count > bounds_.objectKeys) {
      return Fail(where, "an object of more than " + Count(bounds_.objectKeys) + " keys");
    }
    if (key.size() > bounds_.stringBytes) {
      return Fail(where, "a key of more than " + Count(bounds_.stringBytes) + " bytes");
    }
    if (!object.keys.insert(key).second)
      return Fail(where, "the key " + Quoted(key) + " is repeated");
    object.key = key;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& fault) {
    // nlohmann's messages begin with its own tag, e.g. "[json.exception.parse_error.101] ".
    std::string message = fault.what();
    if (const auto end = message.find("] ");
        message.starts_with("[json.") && end != std::string::npos) {
      message.erase(0, end + 2);
    }
    return Fail("", "not JSON: " + Cut(message, 200));
  }

 private:
  struct Frame {
    bool array;
    std::size_t count = 0;  // values of an array, keys of an object, so far
    std::string key;        // an object's current key
    std::set<std::string> keys;
  };

  static std::string Count(std::size_t bound) { return std::to_string(bound); }

  // Where the value of the first `levels` frames is: classes[0].interfaces["0x121"].
  std::string Path(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
      const Frame& frame = frames_[i];
      path += frame.array ? "[" + std::to_string(frame.count - 1) + "]" : Step(frame.key, i == 0);
    }
    return path;
  }

  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  // Every value counts in the array that holds it.
  bool Value() {
    if (frames_.empty() || !frames_.back().array) return true;
    if (++frames_.back().count > bounds_.arrayValues) {
      return Fail(Path(frames_.size() - 1),
                  "an array of more than " + Count(bounds_.arrayValues) + " values");
    }
    return true;
  }

  bool Open(bool array) {
    if (frames_.size() + 1 > bounds_.depth) {
      return Fail(Path(frames_.size()),
                  "it nests deeper than " + Count(bounds_.depth) + " levels of arrays and objects");
    }
    frames_.push_back(Frame{array, 0, {}, {}});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  const JsonBounds& bounds_;
  std::string& error_;
  std::vector<Frame> frames_;
};

}  // namespace

std::optional<Json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds,
                                     std::string& error) {
  error.clear();
  if (text.size() > bounds.bytes) {
    error = "it is " + std::to_string(text.size()) + " bytes, more than the " +
            std::to_string(bounds.bytes) + " it may take";
    return std::nullopt;
  }
  BoundedScan scan(bounds, error);
  if (!Json::sax_parse(text.begin(), text.end(), &scan) || !error.empty()) {
    if (error.empty()) error = "not JSON";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& fault) {
    // The scan read the same grammar: this is not expected, but is a fault like any other.
    error = std::string("not JSON: ") + fault.what();
    return std::nullopt;
  }
}

std::string ShownJson(const Json& value, std::size_t limit) {
  return Cut(value.dump(-1, ' ', false, Json::error_handler_t::replace), limit);
}

}  // namespace app
