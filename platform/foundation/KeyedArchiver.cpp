/*
 * Turns objects into CBOR archives and back through a JSON tree. Archiving calls the object's
 * encodeWithCoder on a fresh Encoder, recursively for nested objects, then wraps the resulting map
 * in an outer map with a marker and a version. Reading checks the nesting, the marker and the root
 * map before it hands a Decoder to initWithCoder. Decoders hold only pointers into the parsed
 * tree, so that tree must outlive them.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/foundation/JsonScalars.h"
#include "platform/foundation/Nesting.h"

#include "platform/foundation/Sandbox.h"

using nlohmann::json;

namespace platform {
namespace {

// The archive's outer map: a marker, a format version and the root object.
constexpr const char* kArchiverKey = "$archiver";
constexpr const char* kArchiverName = "KeyedArchiver";
constexpr const char* kVersionKey = "$version";
constexpr int kVersion = 1;
constexpr const char* kTopKey = "$top";

// Each object gets an Encoder of its own, so its keys cannot clash with those of its parent. The
// fields are copied out, because the Encoder is gone when this returns.
json encodeNested(const Archivable& object) {
    Encoder nested;
    object.encodeWithCoder(nested);
    return nested.fields();
}

}  // namespace

// ---- Encoder ----

Encoder::Encoder() : fields_(std::make_unique<json>(json::object())) {}
// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
Encoder::~Encoder() = default;

const json& Encoder::fields() const {
    return *fields_;
}

// Like the other encode methods, this assigns to the key, so a second value under the same key
// replaces the first.
void Encoder::encodeBool(bool value, const std::string& key) {
    (*fields_)[key] = value;
}
void Encoder::encodeInt32(int32_t value, const std::string& key) {
    (*fields_)[key] = value;
}
void Encoder::encodeInt64(int64_t value, const std::string& key) {
    (*fields_)[key] = value;
}
void Encoder::encodeDouble(double value, const std::string& key) {
    (*fields_)[key] = value;
}
void Encoder::encodeString(const std::string& value, const std::string& key) {
    (*fields_)[key] = value;
}

void Encoder::encodeString(const std::optional<std::string>& value, const std::string& key) {
    (*fields_)[key] = value ? json(*value) : json(nullptr);
}

// Bytes are stored as the binary kind, not as text, so decodeString does not read them and
// decodeData does not read a text.
void Encoder::encodeData(const std::string& bytes, const std::string& key) {
    (*fields_)[key] = json_scalars::binaryOf(bytes);
}

// A discarded value, such as a failed parse leaves when exceptions are off, is no storable value
// and is archived as null.
void Encoder::encodeValue(const json& value, const std::string& key) {
    (*fields_)[key] = value.is_discarded() ? json(nullptr) : value;
}

void Encoder::encodeObject(const Archivable* object, const std::string& key) {
    (*fields_)[key] = object ? encodeNested(*object) : json(nullptr);
}

void Encoder::encodeObjectList(const std::vector<const Archivable*>& objects, const std::string& key) {
    json list = json::array();
    for (const Archivable* object : objects) {
        // Skipping null entries shortens the list: {a, null, b} is archived as two objects, so
        // positions may differ after reading back.
        if (object) list.push_back(encodeNested(*object));
    }
    (*fields_)[key] = std::move(list);
}

// ---- Decoder ----

const json* Decoder::find(const std::string& key) const {
    if (!fields_ || !fields_->is_object()) return nullptr;
    auto it = fields_->find(key);
    if (it == fields_->end()) return nullptr;
    return &*it;
}

// True for an explicit nil as well, since the key is there; this is how a reader can tell a nil
// from a missing key, which decodeOptionalString reports alike.
bool Decoder::containsValueForKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool Decoder::decodeBool(const std::string& key) const {
    const json* v = find(key);
    return v ? json_scalars::boolOf(*v).value_or(false) : false;
}

// Other scalars convert: true reads as 1 and 3.9 as 3, cut toward zero. A text reads as 0.
int64_t Decoder::decodeInt64(const std::string& key) const {
    const json* v = find(key);
    return v ? json_scalars::int64Of(*v).value_or(0) : 0;
}

int32_t Decoder::decodeInt32(const std::string& key) const {
    int64_t wide = decodeInt64(key);
    // A number that does not fit gives 0 rather than its low 32 bits: 2147483648 reads as 0, not
    // as -2147483648.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(wide);
}

double Decoder::decodeDouble(const std::string& key) const {
    const json* v = find(key);
    return v ? json_scalars::doubleOf(*v).value_or(0.0) : 0.0;
}

std::string Decoder::decodeString(const std::string& key) const {
    return decodeOptionalString(key).value_or("");
}

std::optional<std::string> Decoder::decodeOptionalString(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::string Decoder::decodeData(const std::string& key) const {
    const json* v = find(key);
    return v ? json_scalars::bytesOf(*v).value_or("") : std::string();
}

json Decoder::decodeValue(const std::string& key) const {
    const json* v = find(key);
    return v ? *v : json(nullptr);
}

// The result points into the same tree as this Decoder and is valid only as long as that tree.
std::optional<Decoder> Decoder::nestedDecoder(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_object()) return std::nullopt;
    return Decoder(*v);
}

std::vector<Decoder> Decoder::nestedDecoders(const std::string& key) const {
    std::vector<Decoder> out;
    const json* v = find(key);
    if (!v || !v->is_array()) return out;
    // The reference matters: each Decoder keeps the address of its item, and a copy made by the
    // loop would be gone after the step.
    for (const json& item : *v) {
        if (item.is_object()) out.emplace_back(item);
    }
    return out;
}

// ---- KeyedArchiver ----

std::string KeyedArchiver::archive(const Archivable& object) {
    json root = json::object();
    root[kArchiverKey] = kArchiverName;
    root[kVersionKey] = kVersion;
    root[kTopKey] = encodeNested(object);
    std::vector<std::uint8_t> bytes = json::to_cbor(root);
    return std::string(bytes.begin(), bytes.end());
}

bool KeyedArchiver::archiveToFile(const Archivable& object, const std::filesystem::path& path) {
    return sandbox::writeFileAtomically(path, archive(object));
}

bool KeyedArchiver::decodeInto(const std::string& bytes, Archivable& object) {
    std::optional<json> read = nesting::readCbor(bytes);
    if (!read) return false;
    json& root = *read;
    // A missing marker yields null here, which differs from the name, so foreign CBOR maps are
    // turned away.
    if (!root.is_object() || root.value(kArchiverKey, json()) != kArchiverName) return false;
    // On a map without this key, operator[] inserts a null, which the next test rejects. The
    // object is first touched by initWithCoder, after the checks have passed.
    const json& top = root[kTopKey];
    if (!top.is_object()) return false;
    object.initWithCoder(Decoder(top));
    return true;
}

std::optional<std::string> KeyedArchiver::readArchiveFile(const std::filesystem::path& path) {
    return sandbox::readFile(path);
}

}  // namespace platform
