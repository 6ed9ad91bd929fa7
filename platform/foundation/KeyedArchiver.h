#pragma once
// Keyed archiving: an object writes its fields under explicit keys into an
// Encoder and reads them back from a Decoder. The archive is a CBOR document
// whose maps have sorted keys, so the same object always gives the same bytes.
//
//   struct Point : platform::Archivable {
//       int64_t x = 0;
//       void encodeWithCoder(platform::Encoder& c) const override { c.encodeInt64(x, "x"); }
//       void initWithCoder(const platform::Decoder& c) override { x = c.decodeInt64("x"); }
//   };
//   std::string bytes = platform::KeyedArchiver::archive(point);
//   auto back = platform::KeyedArchiver::unarchive<Point>(bytes);  // nullptr when unreadable
//
// Data (byte strings) travel as std::string holding raw bytes. Missing keys
// and values of another kind decode as zero, false or empty.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class Encoder;
class Decoder;

class Archivable {
public:
    virtual ~Archivable() = default;
    virtual void encodeWithCoder(Encoder& coder) const = 0;
    virtual void initWithCoder(const Decoder& coder) = 0;
};

class Encoder {
public:
    Encoder();
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void encodeBool(bool value, const std::string& key);
    void encodeInt32(int32_t value, const std::string& key);
    void encodeInt64(int64_t value, const std::string& key);
    void encodeDouble(double value, const std::string& key);
    void encodeString(const std::string& value, const std::string& key);
    // An absent text is archived as an explicit nil.
    void encodeString(const std::optional<std::string>& value, const std::string& key);
    void encodeData(const std::string& bytes, const std::string& key);
    // Any property-list-like value (numbers, texts, arrays, dictionaries, data
    // as binary). A null value is archived as an explicit nil.
    void encodeValue(const nlohmann::json& value, const std::string& key);
    // A nested object; nullptr is archived as an explicit nil.
    void encodeObject(const Archivable* object, const std::string& key);
    template <class T>
    void encodeObject(const std::shared_ptr<T>& object, const std::string& key) {
        encodeObject(static_cast<const Archivable*>(object.get()), key);
    }
    // A list of objects; null entries are left out.
    template <class T>
    void encodeObjects(const std::vector<std::shared_ptr<T>>& objects, const std::string& key) {
        static_assert(std::is_base_of_v<Archivable, T>, "only Archivable objects can be archived");
        std::vector<const Archivable*> plain;
        plain.reserve(objects.size());
        for (const auto& o : objects) plain.push_back(o.get());
        encodeObjectList(plain, key);
    }
    void encodeObjectList(const std::vector<const Archivable*>& objects, const std::string& key);

    // The fields written so far (a JSON object).
    const nlohmann::json& fields() const;

private:
    std::unique_ptr<nlohmann::json> fields_;
};

// Reads the fields of one object. A Decoder only refers to the archive it was
// made from and is valid while initWithCoder runs.
class Decoder {
public:
    explicit Decoder(const nlohmann::json& fields) : fields_(&fields) {}

    bool containsValueForKey(const std::string& key) const;

    bool decodeBool(const std::string& key) const;
    int32_t decodeInt32(const std::string& key) const;
    int64_t decodeInt64(const std::string& key) const;
    double decodeDouble(const std::string& key) const;
    // Text; "" when missing or nil.
    std::string decodeString(const std::string& key) const;
    // Text; nullopt when missing, nil or not a text.
    std::optional<std::string> decodeOptionalString(const std::string& key) const;
    std::string decodeData(const std::string& key) const;
    // The stored value; null when missing.
    nlohmann::json decodeValue(const std::string& key) const;

    template <class T>
    std::shared_ptr<T> decodeObject(const std::string& key) const {
        static_assert(std::is_base_of_v<Archivable, T>, "only Archivable objects can be unarchived");
        auto nested = nestedDecoder(key);
        if (!nested) return nullptr;
        auto object = std::make_shared<T>();
        object->initWithCoder(*nested);
        return object;
    }
    // The objects of a list; an entry that is not an object is skipped.
    template <class T>
    std::vector<std::shared_ptr<T>> decodeObjects(const std::string& key) const {
        static_assert(std::is_base_of_v<Archivable, T>, "only Archivable objects can be unarchived");
        std::vector<std::shared_ptr<T>> out;
        for (const Decoder& nested : nestedDecoders(key)) {
            auto object = std::make_shared<T>();
            object->initWithCoder(nested);
            out.push_back(std::move(object));
        }
        return out;
    }

    std::optional<Decoder> nestedDecoder(const std::string& key) const;
    std::vector<Decoder> nestedDecoders(const std::string& key) const;

private:
    const nlohmann::json* find(const std::string& key) const;
    const nlohmann::json* fields_;
};

class KeyedArchiver {
public:
    // The archive of one object: deterministic bytes.
    static std::string archive(const Archivable& object);
    static bool archiveToFile(const Archivable& object, const std::filesystem::path& path);

    // The object read back, or nullptr when the bytes are not an archive.
    template <class T>
    static std::shared_ptr<T> unarchive(const std::string& bytes) {
        static_assert(std::is_base_of_v<Archivable, T>, "only Archivable objects can be unarchived");
        auto object = std::make_shared<T>();
        if (!decodeInto(bytes, *object)) return nullptr;
        return object;
    }
    template <class T>
    static std::shared_ptr<T> unarchiveFromFile(const std::filesystem::path& path) {
        auto bytes = readArchiveFile(path);
        if (!bytes) return nullptr;
        return unarchive<T>(*bytes);
    }

    // Fills `object` from the archive; false (object untouched) when the bytes
    // are not an archive.
    static bool decodeInto(const std::string& bytes, Archivable& object);

private:
    static std::optional<std::string> readArchiveFile(const std::filesystem::path& path);
};

}  // namespace platform
