/*
 * Answers the homework commands of the test back end from one in-memory HomeworkSchool, filled
 * from the section when serving starts and changed by the requests after that. serveSampleHomework
 * works out times and attachments first, then registers one route per entry of homeworkHandlers.
 * Each route resolves the caller, takes the school's mutex and only then runs its handler, so
 * handlers and the school's methods work on the state without locking. Publishing adds an item for
 * each class and messages its parents; a parent's answer moves the child between the item's id
 * lists and may message the teacher. The lists are kept as comma texts, and the checking, progress
 * and sign replies are read straight from them.
 */
#include "tests/support/SampleSchoolHomework.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "homework/HomeworkModuleData.h"
#include "input/VoiceConverter.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

using M = HomeworkModuleData;

constexpr int64_t kHomeworkMinute = 60 * 1000;
// Needs both slashes: the text is used as a path prefix for the served files and is also appended
// to the back end's base address for the links in the items.
constexpr const char* kHomeworkFiles = "/sample-homework/";

// The numbers of a "," text.
std::vector<int64_t> homeworkNumbers(const std::string& text) {
    // Entries that are empty or hold anything but digits are dropped, so "12,,x,7" gives 12 and 7.
    // An empty text gives no numbers, which lets the callers use the size of the result as a head
    // count.
    std::vector<int64_t> numbers;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string entry = text.substr(start, end - start);
        if (!entry.empty() && entry.find_first_not_of("0123456789") == std::string::npos) {
            numbers.push_back(std::stoll(entry));
        }
        start = end + 1;
    }
    return numbers;
}

// A "," text of numbers.
std::string homeworkNumberText(const std::vector<int64_t>& numbers) {
    std::string text;
    // The separator goes in front of every number but the first, so 3, 5 and 7 become "3,5,7" and
    // an empty list becomes an empty text.
    for (int64_t number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// Puts a student in one of an item's lists ("," texts of student ids) or takes it out.
void homeworkListSet(json& item, const char* key, int64_t student, bool in) {
    std::vector<int64_t> numbers = homeworkNumbers(sample::textOf(item, key));
    // Erasing before the append keeps a student at most once in the list however often the same
    // answer comes in. Putting 5 into "3,5,7" gives "3,7,5"; taking it out gives "3,7".
    std::erase(numbers, student);
    if (in) numbers.push_back(student);
    item[key] = homeworkNumberText(numbers);
}

// The item's summary as its lists give it ("2人已读，1人已完成，1人做不完").
void homeworkSummarise(json& item) {
    const size_t read = homeworkNumbers(sample::textOf(item, "readedItems")).size();
    const size_t finished = homeworkNumbers(sample::textOf(item, "finishedItems")).size();
    const size_t notFinished = homeworkNumbers(sample::textOf(item, "notFinishedItems")).size();
    // With no readers the summary stays as it is, so a freshly published item keeps the text
    // homeworkPublish gave it until the first parent reads it.
    if (read == 0) return;
    std::string summary = std::to_string(read) + "人已读";
    if (finished > 0) summary += "，" + std::to_string(finished) + "人已完成";
    if (notFinished > 0) summary += "，" + std::to_string(notFinished) + "人做不完";
    item["summary"] = summary;
}

// A page of a notebook in the colour of its number.
std::string drawHomeworkPicturePng(int64_t seed) {
    // 47 and 360 share no factor, so neighbouring seeds land on clearly different hues, and the
    // same seed gives the same picture. Seed 31 gives 1457, 17 after the modulo, and a hue of
    // about 0.05. The result stays below 1, which keeps the colour parts computed from it within 0
    // to 1.
    const double hue = static_cast<double>((seed * 47) % 360) / 360.0;
    auto image = platform::ui::Image::drawn({240, 180}, 2, [hue](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.98, 0.97, 0.93);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.35 + 0.5 * hue, 0.55, 0.85 - 0.5 * hue);
        cairo_rectangle(cr, 0, 0, 240, 36);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.7, 0.78, 0.9);
        cairo_set_line_width(cr, 1);
        // Ruled lines at heights 58 to 158 in steps of 20; the strokes drawn afterwards sit 4
        // units above the first four of them, like writing on the lines.
        for (int line = 0; line < 6; ++line) {
            cairo_move_to(cr, 16, 58 + line * 20);
            cairo_line_to(cr, 224, 58 + line * 20);
        }
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
        cairo_set_line_width(cr, 2.5);
        for (int line = 0; line < 4; ++line) {
            cairo_move_to(cr, 20, 54 + line * 20);
            // The modulo keeps the right end between 60 and 210, inside the ruled lines, which end
            // at 224. The 37 per line makes the strokes differ in length within one picture.
            cairo_line_to(cr, 60 + std::fmod(hue * 500 + line * 37, 150), 54 + line * 20);
        }
        cairo_stroke(cr);
    });
    // A drawing that failed comes back as empty data instead of being dereferenced.
    return image ? image->pngData() : std::string();
}

std::string homeworkPicturePng(int64_t seed) {
    return sample::pictureOnce(
        "homeworkPicturePng", [&] { return drawHomeworkPicturePng(seed); }, seed);
}

// A tone of that many seconds as an AMR clip.
std::string homeworkClipAmr(int64_t seconds) {
    // Zero or negative lengths are raised to one second, so the encoder gets at least one second
    // of samples.
    std::vector<int16_t> samples(static_cast<size_t>(std::max<int64_t>(seconds, 1) * VoiceConverter::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // A 440 Hz sine at an amplitude of 6000, far inside the 16-bit range. The 8000 stands for
        // the samples per second and has to agree with VoiceConverter::kSampleRate, or the pitch
        // shifts.
        samples[i] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 8000));
    }
    return VoiceConverter::encodeSamples(samples);
}

// The shared state behind all homework routes. The routes hold the mutex while a handler runs, and
// the methods here rely on that: one that locked it again would deadlock, since std::mutex is not
// recursive.
struct HomeworkSchool {
    std::mutex mutex;
    json subjects;
    json classes;
    json teachers;
    // The items with their times ("dt", "endDt" in milliseconds) and attachments worked out.
    std::vector<json> items;
    // The comments with "dt" in milliseconds and "likedBy" (role ids).
    std::vector<json> comments;
    json costRate;
    json teacherReport;
    json parentReport;
    // A parent's state of an item, once it changed.
    std::map<std::pair<int64_t, int64_t>, int64_t> states;
    // Numbers for items published while running. They have to stay clear of the ids in the
    // section: itemWithId returns the first match, and published items are appended after the
    // section's.
    int64_t nextHomeworkId = 39001;
    // Shared by comments and replies, so a reply's id never equals that of a comment made while
    // running.
    int64_t nextCommentId = 59001;
    SampleRoster roster;

    // The parents of a class: the persons of its parents' group.
    std::vector<json> parentsOfClass(int64_t classId) const {
        // Works in two passes: first the ids of the groups of type 2 that belong to the class,
        // then the persons of type 2 whose "groupIds" text names one of those groups. The ids are
        // kept as text to compare them with the pieces of that text directly.
        std::set<std::string> groupIds;
        if (roster.groups) {
            for (const auto& group : roster.groups()) {
                if (sample::intOf(group, "type") == 2 && sample::intOf(group, "classId") == classId)
                    groupIds.insert(std::to_string(JsonValue::longLongValue(group.value("id", json()))));
            }
        }
        std::vector<json> parents;
        // Without a contacts source or a matching group the class has no parents, so a homework
        // published to it starts with empty student lists and sends no message.
        if (!roster.contacts || groupIds.empty()) return parents;
        for (const auto& person : roster.contacts()) {
            if (sample::intOf(person, "type") != 2) continue;
            const std::string groups = sample::textOf(person, "groupIds");
            size_t start = 0;
            while (start <= groups.size()) {
                // When no comma is left, find gives npos and the minimum turns it into the end of
                // the text, so the last piece is checked too. For "7,12" the pieces are "7" and
                // "12", then start is 5, past the size of 4, and the loop ends.
                size_t end = std::min(groups.find(',', start), groups.size());
                if (groupIds.count(groups.substr(start, end - start))) {
                    parents.push_back(person);
                    // Stops at the first matching group, so a person in two groups of the class is
                    // listed once.
                    break;
                }
                start = end + 1;
            }
        }
        return parents;
    }

    // The teacher of an item: its publisher, or the one teaching its subject in its class.
    int64_t teacherOf(const json& item) const {
        // Items published while running carry the publisher's id, which wins over the lookup by
        // subject and class below.
        if (sample::intOf(item, "teacherId") > 0) return sample::intOf(item, "teacherId");
        for (const auto& entry : teachers) {
            const json subjectIds = sample::listOf(entry, "subjectIds"), classIds = sample::listOf(entry, "classIds");
            auto has = [](const json& list, int64_t id) {
                return std::any_of(list.begin(), list.end(),
                                   [id](const json& v) { return JsonValue::longLongValue(v) == id; });
            };
            // Both the subject and the class must match; of several such teachers the first in the
            // section's order is taken.
            if (has(subjectIds, sample::intOf(item, "subjectId")) && has(classIds, sample::intOf(item, "classId")))
                return sample::intOf(entry, "userId");
        }
        // Zero means that nobody teaches it, and homeworkAnswered then sends no message.
        return 0;
    }

    // Hands a homework message to the next pulls of the receivers.
    void deliverHomeworkMessage(const std::set<int64_t>& to, const SampleHomeworkCaller& sender, int64_t receiverId,
                                int64_t receiverType, const std::string& content, int64_t now) const {
        // Runs while the caller's handler holds the school's mutex, so roster.deliver must not
        // wait on another homework command. With no receivers or no delivery function the message
        // is dropped.
        if (!roster.deliver || to.empty()) return;
        roster.deliver(to, sender.userId,
                       {{"senderId", sender.userId},
                        {"senderType", sender.userType},
                        {"senderName", sender.name},
                        {"receiverId", receiverId},
                        {"receiverType", receiverType},
                        {"messageType", 1},
                        {"sendType", 5},
                        {"subSendType", 0},
                        {"content", content},
                        {"dt", now}});
    }

    // The pointer leads into the items vector, so it must not be kept across an append such as the
    // one in homeworkPublish, which can move the elements.
    const json* itemWithId(int64_t id) const {
        for (const auto& item : items) {
            if (sample::intOf(item, "id") == id) return &item;
        }
        return nullptr;
    }
    // This overload is picked for a non-const school only, so the cast gives back write access
    // that the object already has and spares a second copy of the search.
    json* itemWithId(int64_t id) { return const_cast<json*>(std::as_const(*this).itemWithId(id)); }

    // An unknown id gives an empty name; homeworkPublish checks for that to choose a message text
    // without a subject.
    std::string nameIn(const json& list, int64_t id) const {
        for (const auto& entry : list) {
            if (sample::intOf(entry, "id") == id) return sample::textOf(entry, "name");
        }
        return {};
    }

    // Null for a user who is not among the teachers; the subject and class commands turn that into
    // empty lists.
    const json* teacher(int64_t userId) const {
        for (const auto& entry : teachers) {
            if (sample::intOf(entry, "userId") == userId) return &entry;
        }
        return nullptr;
    }

    // The result follows the order of the list, not of the ids, and ids without an entry are
    // skipped. An id given twice picks its entry twice.
    json entriesOf(const json& list, const json& ids) const {
        json picked = json::array();
        for (const auto& entry : list) {
            for (const auto& id : ids) {
                if (sample::intOf(entry, "id") == JsonValue::longLongValue(id)) picked.push_back(entry);
            }
        }
        return picked;
    }

    // An answer is stored per user and item, so two parents of one child each have their own
    // state. Until a user has answered, the item's own "finishStatus" holds, which is 1 for
    // published items.
    int64_t stateOf(const SampleHomeworkCaller& caller, const json& item) const {
        auto found = states.find({caller.userId, sample::intOf(item, "id")});
        return found != states.end() ? found->second : sample::intOf(item, "finishStatus");
    }

    // Counts the comments themselves; replies sit inside their comment's "replyItems" and add
    // nothing.
    int64_t commentCount(int64_t homeworkId) const {
        return std::count_if(comments.begin(), comments.end(),
                             [&](const json& comment) { return sample::intOf(comment, "homeworkId") == homeworkId; });
    }

    // An item as the list and the details carry it, for the caller.
    json itemFor(const SampleHomeworkCaller& caller, const json& item) const {
        // Builds a new object member by member, so the id lists and the teacher stay out of the
        // reply. The item is const, where operator[] needs the key to be there: the section has to
        // give each item an "id", "subjectId", "classId" and "content". Callers other than parents
        // (user type 2) get the fixed status 2.
        json out = {{"id", item["id"]},
                    {"dt", item["dt"]},
                    {"finishStatus", caller.userType == 2 ? stateOf(caller, item) : 2},
                    {"subjectId", item["subjectId"]},
                    {"subjectName", nameIn(subjects, sample::intOf(item, "subjectId"))},
                    {"classId", item["classId"]},
                    {"className", nameIn(classes, sample::intOf(item, "classId"))},
                    {"content", item["content"]},
                    {"images", item["images"]},
                    {"audios", item["audios"]},
                    {"readCount", homeworkNumbers(sample::textOf(item, "readedItems")).size()},
                    {"commentCount", commentCount(sample::intOf(item, "id"))},
                    {"summary", sample::textOf(item, "summary")},
                    {"require", 1}};
        // The deadline is optional, and without one the member is left out rather than sent as
        // zero.
        if (item.contains("endDt")) out["endDt"] = item["endDt"];
        return out;
    }

    json commentFor(const SampleHomeworkCaller& caller, const json& comment) const {
        // Works on a copy, since the list of likers must stay in the school for homeworkLike. The
        // caller gets only whether they are in it, plus the count, and the other members pass
        // through unchanged.
        json out = comment;
        const json liked = sample::listOf(comment, "likedBy");
        out["isLike"] = std::find(liked.begin(), liked.end(), json(caller.userId)) != liked.end();
        out.erase("likedBy");
        out.erase("homeworkId");
        return out;
    }
};

// Newest first; with pull type 2 only those older than "dt"; at most "size" (all for 0).
std::vector<json> homeworkPage(std::vector<json> entries, const json& body) {
    // The stable sort keeps entries of equal time in their stored order. That happens with a
    // homework published to several classes, as its items share one time.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const json& a, const json& b) { return sample::intOf(a, "dt") > sample::intOf(b, "dt"); });
    if (sample::intOf(body, "pullType") == 2) {
        const int64_t anchor = sample::intOf(body, "dt");
        // The anchor's own time is excluded, so a client that sends the time of its last entry
        // does not get that entry again. With times 500, 400, 300 and 200, a "dt" of 400 and a
        // size of 1 give just 300. Filtering has to come before the cut, or the page would be
        // taken from the newest entries.
        std::erase_if(entries, [anchor](const json& entry) { return sample::intOf(entry, "dt") >= anchor; });
    }
    const int64_t size = sample::intOf(body, "size");
    if (size > 0 && entries.size() > static_cast<size_t>(size)) entries.resize(static_cast<size_t>(size));
    return entries;
}

using HomeworkHandler =
    std::function<Reply(HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body)>;

// Creates one item per class, each with its own id and lists. Two classes in the first request of
// a run give the ids 39001 and 39002. The reply is a success even if no class was left to publish
// to.
Reply homeworkPublish(HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
    const int64_t now = platform::Clock::nowMillis();
    for (int64_t classId : homeworkNumbers(sample::textOf(body, "classIds"))) {
        // Classes that the caller does not belong to are skipped without failing the request.
        if (!caller.classIds.count(classId)) continue;
        json item = {{"id", school.nextHomeworkId++},
                     {"classId", classId},
                     {"subjectId", sample::intOf(body, "subjectId")},
                     {"content", sample::textOf(body, "content")},
                     {"dt", now},
                     {"finishStatus", 1},
                     {"summary", "刚刚发布"},
                     {"images", sample::listOf(body, "images")},
                     {"audios", sample::listOf(body, "audios")},
                     {"readedItems", ""},
                     {"notReadedItems", ""},
                     {"finishedItems", ""},
                     {"notFinishedItems", ""},
                     {"notFeedbackedItems", ""},
                     {"notFinishedComments", json::array()}};
        // Only a positive "lastDt" becomes a deadline; it is taken over as milliseconds, the unit
        // of the other times.
        if (sample::intOf(body, "lastDt") > 0) item["endDt"] = sample::intOf(body, "lastDt");
        // Makes teacherOf return the publisher, who then receives the parents' answers.
        item["teacherId"] = caller.userId;
        // Nobody has read or answered it yet; it reaches the class's parents with their next pull.
        std::vector<int64_t> students;
        std::set<int64_t> parents;
        for (const auto& parent : school.parentsOfClass(classId)) {
            parents.insert(sample::intOf(parent, "id"));
            if (sample::intOf(parent, "studentId") > 0) students.push_back(sample::intOf(parent, "studentId"));
        }
        // Every child starts as unread and without an answer; homeworkAnswered later takes them
        // out of these two lists.
        item["notReadedItems"] = homeworkNumberText(students);
        item["notFeedbackedItems"] = homeworkNumberText(students);
        const std::string subject = school.nameIn(school.subjects, sample::intOf(body, "subjectId"));
        school.deliverHomeworkMessage(
            parents, caller, classId, 2,
            (subject.empty() ? "新作业：" : "新的" + subject + "作业：") + sample::textOf(body, "content"), now);
        // Comes last because the move empties the local item; the lists and the message above have
        // to be finished by then.
        school.items.push_back(std::move(item));
    }
    return sample::ok(M::kIssueCmd);
}

Reply homeworkComment(HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
    // Taken before it is known whether the request is a comment or a reply, so a reply to an
    // unknown comment uses up a number as well.
    const int64_t id = school.nextCommentId++;
    // A nonzero "commentId" makes this a reply, stored inside the comment it answers. Otherwise a
    // new comment on the homework is added below.
    if (sample::intOf(body, "commentId") != 0) {
        for (auto& comment : school.comments) {
            if (sample::intOf(comment, "id") != sample::intOf(body, "commentId")) continue;
            json reply = {{"id", id},
                          {"userId", caller.userId},
                          {"userType", caller.userType},
                          {"username", caller.name},
                          {"comment", sample::textOf(body, "content")}};
            // A reply carries at most one picture object under "image", while a comment carries a
            // list under "images".
            if (body.contains("image") && body["image"].is_object()) reply["image"] = body["image"];
            // A comment from the section may lack "replyItems": operator[] then adds a null
            // member, which push_back turns into an array.
            comment["replyItems"].push_back(std::move(reply));
            return sample::ok(M::kCommentCmd, {{"id", id}});
        }
        return Reply{.body = envelope(0, "评论不存在", M::kCommentCmd).dump()};
    }
    // "likedBy" and "likeCount" start out together, as homeworkLike changes them together;
    // "homeworkId" links the comment to its item.
    school.comments.push_back({{"homeworkId", sample::intOf(body, "homeworkId")},
                               {"id", id},
                               {"userId", caller.userId},
                               {"userType", caller.userType},
                               {"username", caller.name},
                               {"comment", sample::textOf(body, "content")},
                               {"images", sample::listOf(body, "images")},
                               {"dt", platform::Clock::nowMillis()},
                               {"likeCount", 0},
                               {"likedBy", json::array()},
                               {"replyItems", json::array()}});
    return sample::ok(M::kCommentCmd, {{"id", id}});
}

Reply homeworkLike(HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
    for (auto& comment : school.comments) {
        if (sample::intOf(comment, "id") != sample::intOf(body, "commentId")) continue;
        json& liked = comment["likedBy"];
        auto mine = std::find(liked.begin(), liked.end(), json(caller.userId));
        // The count moves only when the caller's membership in "likedBy" changes, so repeating a
        // like or taking back one never given does nothing. It is adjusted by one, not recounted,
        // because a comment of the section may start with likes whose givers are not listed: 5
        // becomes 6 with a like and 5 again without it.
        if (sample::intOf(body, "like") == 1 && mine == liked.end()) {
            liked.push_back(caller.userId);
            comment["likeCount"] = sample::intOf(comment, "likeCount") + 1;
        } else if (sample::intOf(body, "like") == 0 && mine != liked.end()) {
            liked.erase(mine);
            comment["likeCount"] = sample::intOf(comment, "likeCount") - 1;
        }
    }
    return sample::ok(M::kFavourCommentCmd);
}

// A parent's child read the item (2), did it (3) or could not (5, with the reason): the
// child moves between the item's lists as the teacher's checking reads them, and a done or
// not-managed homework reaches the teacher as the parent's message.
void homeworkAnswered(HomeworkSchool& school, const SampleHomeworkCaller& caller, json& item, int64_t state,
                      const std::string& reason) {
    // The lists hold student ids, so a caller who is not a parent, or has no child, changes none
    // of them.
    if (caller.userType != 2 || caller.studentId <= 0) return;
    const int64_t student = caller.studentId;
    // Any answer counts as reading, so a homework handed in without being opened first still moves
    // the child to the readers.
    homeworkListSet(item, "readedItems", student, true);
    homeworkListSet(item, "notReadedItems", student, false);
    if (state == 3 || state == 5) {
        // The two calls keep the lists exclusive: after "could not" (5) a later "done" (3) takes
        // the child out of the one and puts it into the other. Either answer ends the waiting for
        // feedback.
        homeworkListSet(item, "finishedItems", student, state == 3);
        homeworkListSet(item, "notFinishedItems", student, state == 5);
        homeworkListSet(item, "notFeedbackedItems", student, false);
        json comments = json::array();
        for (const auto& c : sample::listOf(item, "notFinishedComments")) {
            // Drops the caller's earlier reason, so there is at most one for each parent, and none
            // once the homework is done.
            if (sample::intOf(c, "userId") != caller.userId) comments.push_back(c);
        }
        if (state == 5)
            comments.push_back({{"userId", caller.userId},
                                {"username", caller.name},
                                {"userType", caller.userType},
                                {"comment", reason}});
        item["notFinishedComments"] = comments;
    }
    // Has to follow the list changes, since the summary is counted from them.
    homeworkSummarise(item);
    // Reading changes the lists but sends the teacher nothing.
    if (state != 3 && state != 5) return;
    const int64_t teacher = school.teacherOf(item);
    if (teacher <= 0) return;
    // Names the child if the name is known, otherwise the parent. The reason is appended only for
    // "could not", and only if one was given.
    const std::string child = caller.studentName.empty() ? caller.name : caller.studentName;
    const std::string subject = school.nameIn(school.subjects, sample::intOf(item, "subjectId"));
    std::string content = child + "的" + subject + "作业" + (state == 3 ? "已经完成。" : "做不完");
    if (state == 5 && !reason.empty()) content += "：" + reason;
    school.deliverHomeworkMessage({teacher}, caller, teacher, 1, content, platform::Clock::nowMillis());
}

// The handlers by command.
std::vector<std::pair<int64_t, HomeworkHandler>> homeworkHandlers() {
    // Makes a handler for commands that only read one item: it finds the item by "homeworkId",
    // replies with an error if there is none, and otherwise sends what the given function picks.
    // The captures are copies because the handler outlives this call.
    auto ofItem = [](int64_t cmd, std::function<json(const HomeworkSchool&, const json& item)> members) {
        return [cmd, members](HomeworkSchool& school, const SampleHomeworkCaller&, const json& body) {
            const json* item = school.itemWithId(sample::intOf(body, "homeworkId"));
            if (!item) return Reply{.body = envelope(0, "作业不存在", cmd).dump()};
            return sample::ok(cmd, members(school, *item));
        };
    };
    auto setState = [](int64_t cmd, int64_t state, bool onlyFromUnread) {
        return
            [cmd, state, onlyFromUnread](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
                json* item = school.itemWithId(sample::intOf(body, "homeworkId"));
                // Marking as read acts only on state 1. Without this, opening a homework that is
                // already done (3) would set it back to 2. The other two commands overwrite any
                // state, so a parent can change an answer. An unknown item is ignored and still
                // gets a success reply.
                if (item && (!onlyFromUnread || school.stateOf(caller, *item) == 1)) {
                    school.states[{caller.userId, sample::intOf(*item, "id")}] = state;
                    homeworkAnswered(school, caller, *item, state, sample::textOf(body, "reason"));
                }
                return sample::ok(cmd);
            };
    };
    // For commands that are acknowledged but leave no trace in the school.
    auto plain = [](int64_t cmd) {
        return [cmd](HomeworkSchool&, const SampleHomeworkCaller&, const json&) { return sample::ok(cmd); };
    };
    return {
        {M::kListCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
             std::vector<json> visible;
             for (const auto& item : school.items) {
                 // Filters by class before paging, so "size" counts only items that the caller can
                 // see.
                 if (caller.classIds.count(sample::intOf(item, "classId"))) visible.push_back(item);
             }
             json items = json::array();
             for (const auto& item : homeworkPage(visible, body)) items.push_back(school.itemFor(caller, item));
             return sample::ok(M::kListCmd, {{"items", items}});
         }},
        {M::kDetailsCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
             const json* item = school.itemWithId(sample::intOf(body, "homeworkId"));
             if (!item) return Reply{.body = envelope(0, "作业不存在", M::kDetailsCmd).dump()};
             return sample::ok(M::kDetailsCmd, school.itemFor(caller, *item));
         }},
        {M::kMarkReadedCmd, setState(M::kMarkReadedCmd, 2, true)},
        {M::kSubmitCmd, setState(M::kSubmitCmd, 3, false)},
        {M::kUnfinishReasonCmd, setState(M::kUnfinishReasonCmd, 5, false)},
        {M::kSubjectListCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json&) {
             // Subjects come from the caller's entry among the teachers, while the class command
             // below uses the caller's own classes.
             const json* teacher = school.teacher(caller.userId);
             json ids = teacher ? sample::listOf(*teacher, "subjectIds") : json::array();
             return sample::ok(M::kSubjectListCmd, {{"items", school.entriesOf(school.subjects, ids)}});
         }},
        {M::kClassListCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json&) {
             json ids = json::array();
             for (int64_t id : caller.classIds) ids.push_back(id);
             return sample::ok(M::kClassListCmd, {{"items", school.entriesOf(school.classes, ids)}});
         }},
        {M::kTeacherClassesCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller&, const json& body) {
             // Looks up the user named in the request, not the caller, so a parent can ask about a
             // teacher.
             const json* teacher = school.teacher(sample::intOf(body, "userId"));
             json subjects =
                 teacher ? school.entriesOf(school.subjects, sample::listOf(*teacher, "subjectIds")) : json::array();
             json classes =
                 teacher ? school.entriesOf(school.classes, sample::listOf(*teacher, "classIds")) : json::array();
             return sample::ok(M::kTeacherClassesCmd, {{"subjects", subjects}, {"classes", classes}});
         }},
        {M::kCheckInfoCmd,
         ofItem(M::kCheckInfoCmd,
                [](const HomeworkSchool&, const json& item) {
                    // The item is const, so both lists have to exist on it; a section's items must
                    // bring them, as published ones do. The same holds for the lists of the
                    // progress command below.
                    return json{{"readedItems", item["readedItems"]}, {"notReadedItems", item["notReadedItems"]}};
                })},
        {M::kProcessInfoCmd, ofItem(M::kProcessInfoCmd,
                                    [](const HomeworkSchool&, const json& item) {
                                        return json{{"finishedItems", item["finishedItems"]},
                                                    {"notFinishedItems", item["notFinishedItems"]},
                                                    {"notFeedbackedItems", item["notFeedbackedItems"]},
                                                    {"notFinishedComments", item["notFinishedComments"]}};
                                    })},
        {M::kCommentListCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
             std::vector<json> itsComments;
             for (const auto& comment : school.comments) {
                 if (sample::intOf(comment, "homeworkId") == sample::intOf(body, "homeworkId"))
                     itsComments.push_back(comment);
             }
             json items = json::array();
             for (const auto& comment : homeworkPage(itsComments, body))
                 items.push_back(school.commentFor(caller, comment));
             return sample::ok(M::kCommentListCmd, {{"items", items}});
         }},
        {M::kCommentCmd, homeworkComment},
        {M::kDeleteCommentCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller& caller, const json& body) {
             // Only the author's own comment goes, and its replies go with it, as they are stored
             // inside. With any other id nothing is removed and the reply is still a success.
             std::erase_if(school.comments, [&](const json& comment) {
                 return sample::intOf(comment, "id") == sample::intOf(body, "commentId") &&
                        sample::intOf(comment, "userId") == caller.userId;
             });
             return sample::ok(M::kDeleteCommentCmd);
         }},
        {M::kFavourCommentCmd, homeworkLike},
        {M::kIssueCmd, homeworkPublish},
        {M::kNotifyCmd, plain(M::kNotifyCmd)},
        {M::kReportOfTeacherCmd,
         [](HomeworkSchool& school, const SampleHomeworkCaller&, const json& body) {
             // The request's "type" is the key of the list to take from the report.
             return sample::ok(M::kReportOfTeacherCmd,
                               {{"items", sample::listOf(school.teacherReport, sample::textOf(body, "type").c_str())}});
         }},
        {M::kReportOfParentCmd, [](HomeworkSchool& school, const SampleHomeworkCaller&,
                                   const json&) { return sample::ok(M::kReportOfParentCmd, school.parentReport); }},
        {M::kCostRateCmd, [](HomeworkSchool& school, const SampleHomeworkCaller&,
                             const json&) { return sample::ok(M::kCostRateCmd, school.costRate); }},
        {M::kShowResultListCmd,
         [](HomeworkSchool&, const SampleHomeworkCaller&, const json&) {
             return sample::ok(M::kShowResultListCmd, {{"items", json::array()}});
         }},
        {M::kSubmitResultCmd, plain(M::kSubmitResultCmd)},
        {M::kSubmitSignCmd, plain(M::kSubmitSignCmd)},
        {M::kSignStatusCmd, ofItem(M::kSignStatusCmd,
                                   [](const HomeworkSchool&, const json& item) {
                                       // Signing has no state of its own and is read from the
                                       // answers: done counts as signed, no answer yet as not
                                       // signed. A child who could not do it is in neither list,
                                       // because homeworkAnswered takes it out of
                                       // "notFeedbackedItems".
                                       json members = {
                                           {"signedItems", item["finishedItems"]},
                                           {"notSignedItems", item["notFeedbackedItems"]},
                                           {"count", homeworkNumbers(sample::textOf(item, "finishedItems")).size()}};
                                       if (item.contains("endDt")) members["endDt"] = item["endDt"];
                                       return members;
                                   })},
        {M::kRsltSubmitStatusCmd, ofItem(M::kRsltSubmitStatusCmd,
                                         [](const HomeworkSchool&, const json& item) {
                                             // Uses the same two lists as the sign status, but the
                                             // count is fixed at 0, in line with the result list
                                             // above, which is always empty.
                                             return json{{"submitedItems", item["finishedItems"]},
                                                         {"notSubmitedItems", item["notFeedbackedItems"]},
                                                         {"count", 0}};
                                         })},
        {M::kNotFinishReasonListCmd,
         ofItem(M::kNotFinishReasonListCmd,
                [](const HomeworkSchool&, const json& item) {
                    json reasons = json::array();
                    for (const auto& reason : sample::listOf(item, "notFinishedComments")) {
                        // Renames "comment" to "reason" and leaves out the parent's name and type
                        // that the progress command sends.
                        reasons.push_back({{"userId", reason["userId"]}, {"reason", reason["comment"]}});
                    }
                    return json{{"items", reasons}};
                })},
    };
}

}  // namespace

void serveSampleHomework(TestBackend& backend, const json& section, SampleHomeworkCallerOf callerOf,
                         SampleRoster roster) {
    // Every route holds a share of the school, so it lives as long as the last of them, well past
    // the end of this function.
    auto school = std::make_shared<HomeworkSchool>();
    school->roster = std::move(roster);
    // One start time for the whole section, so the distances between its items and comments are
    // exactly those given in minutes.
    const int64_t start = platform::Clock::nowMillis();
    const std::string base = backend.baseUrl() + kHomeworkFiles;
    school->subjects = sample::listOf(section, "subjects");
    school->classes = sample::listOf(section, "classes");
    school->teachers = sample::listOf(section, "teachers");
    // Calling value on anything but an object throws, so a section that is not one yields empty
    // objects instead.
    school->costRate = section.is_object() ? section.value("costRate", json::object()) : json::object();
    school->teacherReport = section.is_object() ? section.value("teacherReport", json::object()) : json::object();
    school->parentReport = section.is_object() ? section.value("parentReport", json::object()) : json::object();
    for (json item : sample::listOf(section, "items")) {
        const int64_t id = sample::intOf(item, "id");
        // An item from 90 minutes ago lies 5,400,000 ms before the start. A deadline counts
        // forward from the start, and exists only if the section gives "dueInMinutes".
        item["dt"] = start - sample::intOf(item, "minutesAgo") * kHomeworkMinute;
        if (item.contains("dueInMinutes"))
            item["endDt"] = start + sample::intOf(item, "dueInMinutes") * kHomeworkMinute;
        json images = json::array();
        for (int64_t n = 1; n <= sample::intOf(item, "pictures"); ++n) {
            const std::string name = std::to_string(id) + "-" + std::to_string(n) + ".png";
            // The file is registered under its path, while the item links to the full address. The
            // seed is captured by value, since the picture is drawn after the loop has moved on.
            // Item 12 with two pictures gets 12-1.png and 12-2.png with the seeds 121 and 122; up
            // to ten pictures an item, no two share a seed.
            backend.serveFileWhenAsked(
                kHomeworkFiles + name, [seed = id * 10 + n] { return homeworkPicturePng(seed); }, "image/png");
            // The thumbnail and the original are the same file.
            images.push_back({{"thumb", base + name}, {"original", base + name}});
        }
        json audios = json::array();
        // Without a positive length no clip is served and the audio list stays empty.
        if (sample::intOf(item, "clipSeconds") > 0) {
            const std::string name = std::to_string(id) + ".amr";
            backend.serveFileWhenAsked(
                kHomeworkFiles + name,
                [seconds = sample::intOf(item, "clipSeconds")] { return homeworkClipAmr(seconds); }, "audio/amr");
            audios.push_back({{"url", base + name}, {"duration", sample::intOf(item, "clipSeconds")}});
        }
        item["images"] = images;
        item["audios"] = audios;
        school->items.push_back(std::move(item));
    }
    for (json comment : sample::listOf(section, "comments")) {
        comment["dt"] = start - sample::intOf(comment, "minutesAgo") * kHomeworkMinute;
        // Removed because commentFor passes on every member that it does not erase; items do not
        // need this, as itemFor picks its members.
        comment.erase("minutesAgo");
        // Gives homeworkLike an array to search and extend, whatever the section holds.
        comment["likedBy"] = json::array();
        school->comments.push_back(std::move(comment));
    }

    const std::string module = DataConfig::GET_HOMEWORK_MODULE();
    // Registered only after the school is filled, as the filling above runs without the lock.
    for (auto& [cmd, handler] : homeworkHandlers()) {
        backend.onRequest(commandRoute(module, cmd), [school, callerOf, cmd = cmd,
                                                      handler = std::move(handler)](const RecordedRequest& request) {
            // The caller is resolved before the lock is taken. The flag passed along is true for
            // the teacher's classes command alone. Without a callerOf function, each request ends
            // in the expired-session reply.
            std::optional<SampleHomeworkCaller> caller =
                callerOf ? callerOf(request, cmd == M::kTeacherClassesCmd) : std::nullopt;
            if (!caller) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            // Static because body is only a reference and needs something that outlives the
            // statement. A request without a JSON object is handled as an empty one, so handlers
            // can look up members without checking the type.
            static const json kNoBody = json::object();
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            // Held until the handler has built its reply, so requests run one after another and
            // pointers from itemWithId stay valid within a handler that adds no items.
            std::lock_guard<std::mutex> lock(school->mutex);
            return handler(*school, *caller, body);
        });
    }
}

}  // namespace quv::test
