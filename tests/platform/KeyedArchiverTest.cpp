/*
 * Checks that KeyedArchiver turns an object into bytes and back without loss, and that equal
 * content gives equal bytes. An object writes its fields by key in encodeWithCoder() and reads
 * them in initWithCoder(). Failure has two levels: bytes that are no archive give a null object,
 * while a missing key or a value of another kind inside a good archive gives zero, empty or null
 * for that field alone. The file functions follow the same rules.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Sandbox.h"
#include "tests/platform/ArchiveSamples.h"
#include "tests/support/NestedShapes.h"

using platform::KeyedArchiver;
using samples::Pupil;

TEST(KeyedArchiver, ObjectWithNestedObjectAndListReadsBackEqual) {
    Pupil original = samples::samplePupil();
    auto back = KeyedArchiver::unarchive<Pupil>(KeyedArchiver::archive(original));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == original);
    ASSERT_EQ(back->lessons.size(), 2u);
    EXPECT_EQ(back->lessons[1]->subject, "数学");
    EXPECT_EQ(back->photo.size(), 8u);
    // This is 2^53 + 1, which a double cannot hold: an identifier that passed through one would
    // come back as 9007199254740992.
    EXPECT_EQ(back->id, 9007199254740993);

    Pupil withoutOptionals;  // nil nested object, nil text, empty list
    auto plain = KeyedArchiver::unarchive<Pupil>(KeyedArchiver::archive(withoutOptionals));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(*plain == withoutOptionals);
    EXPECT_FALSE(plain->nickname.has_value());
    EXPECT_EQ(plain->guardian, nullptr);
}

namespace {
// The same fields as Guardian, written in the other order.
struct GuardianWrittenBackwards : platform::Archivable {
    std::string name, phone;
    void encodeWithCoder(platform::Encoder& c) const override {
        c.encodeString(phone, "phone");
        c.encodeString(name, "name");
    }
    void initWithCoder(const platform::Decoder&) override {}
};
}  // namespace

TEST(KeyedArchiver, BytesAreTheSameForEveryArchivingOfEqualObjects) {
    Pupil a = samples::samplePupil();
    Pupil b = samples::samplePupil();  // equal, but every nested object is a different allocation
    std::string first = KeyedArchiver::archive(a);
    EXPECT_EQ(first, KeyedArchiver::archive(a));
    EXPECT_EQ(first, KeyedArchiver::archive(b));
    auto back = KeyedArchiver::unarchive<Pupil>(first);
    ASSERT_TRUE(back);
    EXPECT_EQ(KeyedArchiver::archive(*back), first);

    samples::Guardian g;
    g.name = "王芳";
    g.phone = "010";
    GuardianWrittenBackwards w;
    w.name = g.name;
    w.phone = g.phone;
    // The two objects differ in type and in the order of their encode calls, so neither may leave
    // a trace in the bytes.
    EXPECT_EQ(KeyedArchiver::archive(g), KeyedArchiver::archive(w));
}

TEST(KeyedArchiver, BadBytesGiveNullAndNeverCrash) {
    std::string good = KeyedArchiver::archive(samples::samplePupil());
    // Each pair is a label for the failure message and the bytes to decode. The JSON text has the
    // right keys but is not in the binary form; of the two CBOR maps, one lacks the archiver mark
    // and the other has a number as its root.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "not an archive at all"},
        {"json text", R"({"$archiver":"KeyedArchiver","$top":{}})"},
        {"cbor of another map",
         [] {
             auto v = nlohmann::json::to_cbor(nlohmann::json{{"name", "x"}});
             return std::string(v.begin(), v.end());
         }()},
        {"archive whose root is not an object",
         [] {
             auto v = nlohmann::json::to_cbor(nlohmann::json{{"$archiver", "KeyedArchiver"}, {"$top", 5}});
             return std::string(v.begin(), v.end());
         }()},
        {"trailing garbage", good + "x"},
        {"huge claimed length", std::string("\xbb\xff\xff\xff\xff\xff\xff\xff\xff", 9)},
        {"nested 100,000 deep", quv::test::nestedArchive(100000)},
    };
    // Every truncation of a good archive.
    for (size_t n = 0; n < good.size(); ++n) cases.emplace_back("prefix " + std::to_string(n), good.substr(0, n));
    // Every single flipped byte either decodes or gives null.
    for (size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        flipped[i] = static_cast<char>(flipped[i] ^ 0xff);
        auto maybe = KeyedArchiver::unarchive<Pupil>(flipped);
        (void)maybe;
    }
    // The prefixes stop one byte short of the whole archive, which would decode; prefix 0 repeats
    // the empty case.
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(KeyedArchiver::unarchive<Pupil>(bytes), nullptr) << name;
    }
}

TEST(KeyedArchiver, MissingKeysAndOtherKindsDecodeAsZeroOrEmpty) {
    // Carries hand-made content: it writes each stored JSON value under its key, and on reading it
    // hands the decoder to check, so that the expectations run while the decoder is in use.
    struct Probe : platform::Archivable {
        nlohmann::json stored;
        std::function<void(const platform::Decoder&)> check;
        void encodeWithCoder(platform::Encoder& c) const override {
            for (auto it = stored.begin(); it != stored.end(); ++it) c.encodeValue(it.value(), it.key());
        }
        void initWithCoder(const platform::Decoder& c) override { check(c); }
    };
    Probe source;
    source.stored = {{"int", 7},    {"big", int64_t{1} << 40}, {"text", "12"},  {"float", 2.75},
                     {"yes", true}, {"nil", nullptr},          {"list", {1, 2}}};
    std::string bytes = KeyedArchiver::archive(source);
    Probe target;
    bool checked = false;
    target.check = [&](const platform::Decoder& c) {
        checked = true;
        EXPECT_TRUE(c.containsValueForKey("int"));
        EXPECT_TRUE(c.containsValueForKey("nil"));
        EXPECT_FALSE(c.containsValueForKey("absent"));
        struct Row {
            const char* key;
            bool asBool;
            int32_t asInt32;
            int64_t asInt64;
            double asDouble;
            std::string asString;
            bool hasString;
        } rows[] = {
            {"absent", false, 0, 0, 0.0, "", false},
            {"int", true, 7, 7, 7.0, "", false},
            {"big", true, 0, int64_t{1} << 40, 1099511627776.0, "", false},  // too wide for 32 bits
            {"text", false, 0, 0, 0.0, "12", true},
            {"float", true, 2, 2, 2.75, "", false},
            {"yes", true, 1, 1, 1.0, "", false},
            {"nil", false, 0, 0, 0.0, "", false},
            {"list", false, 0, 0, 0.0, "", false},
        };
        // A text is not parsed, so "12" gives 0; 2.75 loses its fraction as an integer; true
        // counts as 1. "nil" is present as a key yet decodes like a missing one. Where
        // decodeString() gives an empty text for want of one, decodeOptionalString() gives no
        // value.
        for (const Row& r : rows) {
            EXPECT_EQ(c.decodeBool(r.key), r.asBool) << r.key;
            EXPECT_EQ(c.decodeInt32(r.key), r.asInt32) << r.key;
            EXPECT_EQ(c.decodeInt64(r.key), r.asInt64) << r.key;
            EXPECT_EQ(c.decodeDouble(r.key), r.asDouble) << r.key;
            EXPECT_EQ(c.decodeString(r.key), r.asString) << r.key;
            EXPECT_EQ(c.decodeOptionalString(r.key).has_value(), r.hasString) << r.key;
            EXPECT_EQ(c.decodeData(r.key), "") << r.key;
            EXPECT_EQ(c.decodeObject<samples::Guardian>(r.key), nullptr) << r.key;
        }
        EXPECT_TRUE(c.decodeObjects<samples::Lesson>("list").empty());  // numbers are not objects
        EXPECT_EQ(c.decodeValue("list"), nlohmann::json({1, 2}));
        EXPECT_TRUE(c.decodeValue("absent").is_null());
    };
    // decodeInto() fills an object that exists already, which is needed because target carries the
    // check. An object newly made by unarchive() would hold an empty function, and calling that
    // throws.
    ASSERT_TRUE(KeyedArchiver::decodeInto(bytes, target));
    // Without this flag the test would pass even if check had not run.
    EXPECT_TRUE(checked);
}

TEST(KeyedArchiver, ToAndFromFiles) {
    auto file = platform::sandbox::documents() / "archives" / "pupil.archive";
    Pupil original = samples::samplePupil();
    // Nothing here makes the archives folder first, so archiveToFile() has to do it when it is
    // absent.
    ASSERT_TRUE(KeyedArchiver::archiveToFile(original, file));
    EXPECT_EQ(platform::sandbox::readFile(file).value(), KeyedArchiver::archive(original));
    auto back = KeyedArchiver::unarchiveFromFile<Pupil>(file);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == original);

    EXPECT_EQ(KeyedArchiver::unarchiveFromFile<Pupil>(file.parent_path() / "missing"), nullptr);
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(file, "garbage"));
    // A damaged archive and a missing file look the same to the caller: both give null.
    EXPECT_EQ(KeyedArchiver::unarchiveFromFile<Pupil>(file), nullptr);
}
