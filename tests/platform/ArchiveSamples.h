/*
 * Provides archivable sample types and a filled instance for checking that objects survive being
 * written and read back. Each type writes its fields under string keys and reads them back under
 * the same keys. A Pupil nests a Guardian and a list of Lessons, and equality compares their
 * contents, so a decoded copy equals its source although its pointers differ.
 */
#pragma once
// Small archivable objects with a field of every kind, a nested object and a
// list of objects, shared by the archiving and the user-defaults tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchiver.h"

namespace samples {

struct Guardian : platform::Archivable {
    std::string name;
    std::string phone;
    void encodeWithCoder(platform::Encoder& c) const override {
        c.encodeString(name, "name");
        c.encodeString(phone, "phone");
    }
    void initWithCoder(const platform::Decoder& c) override {
        name = c.decodeString("name");
        phone = c.decodeString("phone");
    }
    bool operator==(const Guardian& o) const { return name == o.name && phone == o.phone; }
};

struct Lesson : platform::Archivable {
    int32_t weekday = 0;
    std::string subject;
    void encodeWithCoder(platform::Encoder& c) const override {
        c.encodeInt32(weekday, "weekday");
        c.encodeString(subject, "subject");
    }
    void initWithCoder(const platform::Decoder& c) override {
        weekday = c.decodeInt32("weekday");
        subject = c.decodeString("subject");
    }
    bool operator==(const Lesson& o) const { return weekday == o.weekday && subject == o.subject; }
};

// A new field has to be added to encoding, decoding and comparison alike; left out of the
// comparison, its loss would go unnoticed.
struct Pupil : platform::Archivable {
    bool present = false;
    int32_t grade = 0;
    int64_t id = 0;
    double height = 0;
    std::string name;
    std::optional<std::string> nickname;
    std::string photo;  // raw bytes
    std::shared_ptr<Guardian> guardian;
    std::vector<std::shared_ptr<Lesson>> lessons;

    void encodeWithCoder(platform::Encoder& c) const override {
        c.encodeBool(present, "present");
        c.encodeInt32(grade, "grade");
        c.encodeInt64(id, "id");
        c.encodeDouble(height, "height");
        c.encodeString(name, "name");
        c.encodeString(nickname, "nickname");
        c.encodeData(photo, "photo");
        c.encodeObject(guardian, "guardian");
        c.encodeObjects(lessons, "lessons");
    }
    void initWithCoder(const platform::Decoder& c) override {
        present = c.decodeBool("present");
        grade = c.decodeInt32("grade");
        id = c.decodeInt64("id");
        height = c.decodeDouble("height");
        name = c.decodeString("name");
        // Read as an optional, so that an unset nickname can be told apart from an empty one.
        nickname = c.decodeOptionalString("nickname");
        photo = c.decodeData("photo");
        guardian = c.decodeObject<Guardian>("guardian");
        lessons = c.decodeObjects<Lesson>("lessons");
    }
    bool operator==(const Pupil& o) const {
        // Comparing presence and list sizes first makes the later steps valid: both guardians
        // exist or neither does, and every index fits both lists. The lesson pointers themselves
        // must not be null.
        if (present != o.present || grade != o.grade || id != o.id || height != o.height || name != o.name ||
            nickname != o.nickname || photo != o.photo || !guardian != !o.guardian ||
            lessons.size() != o.lessons.size())
            return false;
        if (guardian && !(*guardian == *o.guardian)) return false;
        for (size_t i = 0; i < lessons.size(); ++i) {
            if (!(*lessons[i] == *o.lessons[i])) return false;
        }
        return true;
    }
};

inline Pupil samplePupil() {
    Pupil p;
    p.present = true;
    p.grade = -7;
    // This is 2^53 + 1; a detour through a double would give 9007199254740992.
    p.id = 9007199254740993;  // not representable as a double
    // Equals 23/16, which binary floating point holds exactly, so comparing with == is reliable.
    p.height = 1.4375;
    p.name = "李小明";
    p.nickname = "明明";
    // The length 8 is needed because the data contains zero bytes; without it the string would end
    // after four.
    p.photo = std::string("\x89PNG\0\xff\x00\x01", 8);
    p.guardian = std::make_shared<Guardian>();
    p.guardian->name = "李华";
    p.guardian->phone = "13800000000";
    for (auto [day, subject] : {std::pair{1, "语文"}, std::pair{3, "数学"}}) {
        auto lesson = std::make_shared<Lesson>();
        lesson->weekday = day;
        lesson->subject = subject;
        p.lessons.push_back(lesson);
    }
    return p;
}

}  // namespace samples
