#pragma once
// Nested JSON and CBOR from outside bytes, with a limit on nesting. The JSON
// library copies values and reads CBOR recursively, so a document nested a
// hundred thousand deep would overflow the stack; every reader of outside
// JSON or CBOR refuses one nested deeper than the limit instead.
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace platform::nesting {

// Containers inside each other, the outermost one counted.
constexpr int kMaxDepth = 512;

// Whether JSON text nests no deeper than the limit. Strings are skipped; the
// text need not be valid JSON.
bool jsonWithinLimit(std::string_view text, int limit = kMaxDepth);

// What reading JSON text came to.
enum class JsonRead { Value, TooDeep, NotJson };

// Reads JSON text in one pass, stopping at the first container nested past
// the limit: TooDeep whenever jsonWithinLimit refuses the text (also when it
// is not JSON besides), otherwise NotJson when the JSON library refuses it,
// or Value, with `value` set to what the library reads.
JsonRead readJson(std::string_view text, nlohmann::json& value, int limit = kMaxDepth);
// The same reading of text that comes from a stream as it arrives. NotJson
// where the library refused the text before any container past the limit:
// the text may still nest too deep further on, which the caller tells with
// jsonWithinLimit once it has all of it.
JsonRead readJson(std::istream& text, nlohmann::json& value, int limit = kMaxDepth);

// The value of CBOR bytes (one item and nothing after it); nullopt when they
// are not CBOR or nest deeper than the limit.
std::optional<nlohmann::json> readCbor(std::string_view bytes, int limit = kMaxDepth);

}  // namespace platform::nesting
