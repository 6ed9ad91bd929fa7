#pragma once
// Documents nested as deep as asked, for the readers' nesting limits: JSON
// text and CBOR bytes made here, since a file of a hundred thousand levels
// would be a silly fixture.
#include <nlohmann/json.hpp>
#include <string>

namespace quv::test {

// `depth` JSON arrays inside each other: "[[...]]".
inline std::string nestedJsonArrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// JSON text of an envelope of state 1 whose "list" holds arrays nested so
// that `depth` containers lie inside each other, the envelope included.
inline std::string nestedJsonEnvelope(size_t depth) {
    return "{\"state\":1,\"msg\":\"\",\"list\":" + nestedJsonArrays(depth - 1) + "}";
}

// CBOR of `outer` (a map) whose last key (in key order) holds arrays nested
// so that `depth` containers lie inside each other, the map included.
inline std::string nestedCborUnder(nlohmann::json outer, const std::string& lastKey, size_t depth) {
    outer[lastKey] = 0;  // one byte in CBOR, replaced by the nested arrays
    auto bytes = nlohmann::json::to_cbor(outer);
    std::string out(bytes.begin(), bytes.end() - 1);
    out.append(depth - 2, '\x81');  // arrays of one element
    out += '\x80';                  // the innermost, empty
    return out;
}

// A user-defaults file with one key nested `depth` deep.
inline std::string nestedDefaultsFile(size_t depth) {
    return nestedCborUnder(nlohmann::json::object(), "k", depth);
}

// A keyed archive whose top object is replaced by arrays nested `depth` deep.
inline std::string nestedArchive(size_t depth) {
    return nestedCborUnder({{"$archiver", "KeyedArchiver"}}, "$top", depth);
}

}  // namespace quv::test
