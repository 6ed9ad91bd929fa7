/*
 * Answers the class album commands of the client from memory, for a test back end. The album
 * section of the school's file is turned into photos with likes, comments and times counted back
 * from the start, and each photo gets two pictures that are drawn when they are asked for. Every
 * request passes one wrapper, which finds the caller's role, takes the lock and hands the JSON
 * body to the command's handler. The handlers share a single state object, so an upload, like,
 * comment or deletion shows in later replies. That state keeps its photos newest first, and the
 * covers, day groups and pages rely on this order.
 */
#include "tests/support/SampleSchoolAlbums.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "albums/AlbumModuleData.h"
#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

using Albums = AlbumModuleData;

// Turns the file's "minutesAgo" values into milliseconds, the unit of all times here: 90 minutes
// are 5,400,000 ms.
constexpr int64_t kAlbumMinute = 60'000;  // ms
// The photos a day group carries; the rest come with the day's own request.
constexpr size_t kAlbumDayPreview = 5;

// One photo as the school holds it. The sender's type and name are copied in when the photo is
// made, so listing it needs no roster lookup.
struct SamplePhoto {
    int64_t id = 0;
    int64_t classId = 0;
    int64_t from = 0;
    int64_t fromType = 0;
    std::string fromName;
    int64_t dt = 0;
    std::string desc;
    std::string original;
    std::string thumb;
    // Who likes the photo, and when.
    std::map<int64_t, int64_t> likes;
    // Newest first: {"id", "userId", "username", "userThumb", "content", "dt"}.
    std::vector<json> comments;
};

// All that the album handlers read and change. The request wrapper holds the mutex for the whole
// of a handler, so the methods here take no lock themselves.
struct AlbumSchool {
    std::mutex mutex;
    SampleRoster roster;
    std::string baseUrl;
    // What the sample's past counts back from (albumPastAnchorOf).
    int64_t startedAt = 0;
    // Entries with a "classId" and the "teachers" who see that class's album; sees() reads them
    // for teacher roles only.
    json classAlbums = json::array();
    // Newest first.
    std::vector<SamplePhoto> photos;
    // Counts up with each upload. Loading does not move it past the ids of the file, so those have
    // to stay below 8901, or photo() would find the wrong one of two equal ids.
    int64_t nextPhotoId = 8901;
    // Counts up with each new comment across all photos; as with the photo ids, the file's comment
    // ids have to stay below 901.
    int64_t nextCommentId = 901;

    struct Person {
        int64_t type = 0;
        std::string name;
    };
    // Finds the type and name of a sender, liker or commenter among the roster's contacts by id.
    Person person(int64_t id) const {
        for (const auto& contact : roster.contacts()) {
            if (sample::intOf(contact, "id") == id)
                return {sample::intOf(contact, "type"), sample::textOf(contact, "name")};
        }
        // An id without a contact still gets a type and a name, so photos and likes of such a
        // person can be listed like the others.
        return {2, "示例家长"};
    }

    // Whether the role sees the class's album.
    bool sees(const json& role, int64_t classId) const {
        // A role that is not a teacher's (type 1) carries its one class id, which decides alone. A
        // teacher's role goes on to the teacher lists of the class albums.
        if (sample::intOf(role, "userType") != 1) return sample::intOf(role, "classId") == classId;
        for (const auto& album : classAlbums) {
            if (sample::intOf(album, "classId") != classId) continue;
            for (const auto& teacher : sample::listOf(album, "teachers")) {
                if (JsonValue::longLongValue(teacher) == sample::intOf(role, "userId")) return true;
            }
        }
        return false;
    }

    // The pointer leads into the photos vector, so it holds only until a photo is added or erased
    // or the list is sorted. The result is nullptr for an unknown id, which callers must test.
    SamplePhoto* photo(int64_t id) {
        for (auto& photo : photos) {
            if (photo.id == id) return &photo;
        }
        return nullptr;
    }

    // Restores the newest-first order and has to run after photos are appended. Being stable, it
    // leaves photos of the same millisecond in the order they had.
    void sort() {
        std::stable_sort(photos.begin(), photos.end(),
                         [](const SamplePhoto& a, const SamplePhoto& b) { return a.dt > b.dt; });
    }
};

// The photo as one viewer sees it: "isLike" depends on the viewer's id, the rest is the same for
// everyone. Comments go out as a count only; their text comes with the photo comments command.
json photoJsonFor(const SamplePhoto& photo, int64_t viewer) {
    return {{"id", photo.id},
            {"desc", photo.desc},
            {"original", photo.original},
            {"thumb", photo.thumb},
            {"dt", photo.dt},
            {"userId", photo.from},
            {"username", photo.fromName},
            {"userThumb", ""},
            {"userType", photo.fromType},
            {"isLike", photo.likes.count(viewer) ? 1 : 0},
            {"commentCount", photo.comments.size()},
            {"likeCount", photo.likes.size()},
            {"status", 1}};
}

// The start of the calendar day a moment falls in, used as the key of that day: two moments are on
// the same day when their results are equal.
int64_t albumDayOf(int64_t millis) {
    return platform::Calendar::current().startOfDay(platform::Date::fromMillis(millis)).millisSince1970();
}

// The moment the sample's past counts back from. The photos are grouped by
// calendar day, and each is written as so many minutes before the start: when
// the start's day began less long ago than a photo's place within its own day,
// that photo would fall on the day before the one it was written for, and a
// sample day would straddle midnight. The past then counts back from the last
// moment of the day before, which keeps every sample day whole.
int64_t albumPastAnchorOf(int64_t startedAt, const json& photos) {
    // The largest place within a day, in minutes: photos of 30, 1500 and 2900 minutes ago give 30,
    // 60 and 20, so 60.
    int64_t latestInDay = 0;
    for (const auto& entry : photos) latestInDay = std::max(latestInDay, sample::intOf(entry, "minutesAgo") % 1440);
    const int64_t dayStart = albumDayOf(startedAt);
    // With 60 as the latest place, a start at 10:00 is kept. A start at 00:30 is not: photos of
    // 1440 and 1500 minutes ago would fall at 00:30 and at 23:30 the day before. Counted from the
    // last millisecond of the previous day, both land on one day.
    if (startedAt - dayStart >= latestInDay * kAlbumMinute) return startedAt;
    return dayStart - 1;
}

// A photo of the sample: a sky in a colour of its own over hills, a sun and a path.
std::string drawAlbumPicturePng(int64_t seed, double width, double height) {
    // Spreads neighbouring seeds over the range from 0 up to 1: seed 10 gives 370 % 360 = 10, so
    // about 0.03, and seed 11 gives 47, so about 0.13. The value shifts the colours of sky and
    // hills and the place of the sun. Seeds that differ by 360 give the same picture.
    const double hue = static_cast<double>((seed * 37) % 360) / 360.0;
    auto image = platform::ui::Image::drawn({width, height}, 1, [hue, width, height](cairo_t* cr) {
        const double pi = 3.14159265358979;
        cairo_set_source_rgb(cr, 0.55 + 0.35 * hue, 0.75, 0.95 - 0.3 * hue);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.35);
        // Every coordinate is a share of the width or height, so the thumbnail shows the same
        // scene as the original. The sun's centre moves between 0.2 and 0.8 of the width.
        cairo_arc(cr, width * (0.2 + 0.6 * hue), height * 0.28, height * 0.12, 0, 2 * pi);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.35, 0.62 - 0.2 * hue, 0.35);
        cairo_move_to(cr, 0, height);
        cairo_curve_to(cr, width * 0.25, height * 0.45, width * 0.55, height * 0.85, width, height * 0.55);
        cairo_line_to(cr, width, height);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The path is painted last, over the hills; each later shape covers the earlier ones, so
        // the order of the fills matters.
        cairo_set_source_rgba(cr, 0.95, 0.9, 0.75, 0.9);
        cairo_move_to(cr, width * 0.45, height);
        cairo_line_to(cr, width * 0.55, height * 0.72);
        cairo_line_to(cr, width * 0.6, height * 0.72);
        cairo_line_to(cr, width * 0.65, height);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    // Without an image the result is an empty string, not an error.
    return image ? image->pngData() : std::string();
}

std::string albumPicturePng(int64_t seed, double width, double height) {
    return sample::pictureOnce(
        "albumPicturePng", [&] { return drawAlbumPicturePng(seed, width, height); }, seed, width, height);
}

// The handlers pass the module's command constant; commandNumber turns it into the number the
// reply carries, the same one the route is registered with.
Reply albumOk(int64_t cmd, const json& members = json::object()) {
    return sample::ok(Albums::commandNumber(cmd), members);
}

Reply albumFailure(int64_t cmd, const std::string& msg) {
    return sample::failure(Albums::commandNumber(cmd), msg);
}

// The photos of a class a request lists: the whole class, or one person's.
std::vector<const SamplePhoto*> albumPhotosOf(const AlbumSchool& s, int64_t classId, std::optional<int64_t> person) {
    // The pointers lead into the school's photos and keep their newest-first order. They must not
    // be used after the photos change, so a handler uses them up before it returns and the lock is
    // released.
    std::vector<const SamplePhoto*> list;
    for (const auto& photo : s.photos) {
        if (photo.classId == classId && (!person || photo.from == *person)) list.push_back(&photo);
    }
    return list;
}

// The day groups of photos (newest first), each with its first photos.
std::vector<json> albumDayGroups(const std::vector<const SamplePhoto*>& photos, int64_t viewer) {
    std::vector<json> groups;
    int64_t currentDay = -1;
    for (const auto* photo : photos) {
        const int64_t day = albumDayOf(photo->dt);
        // A new group opens whenever the day differs from the previous photo's. That works only
        // because the photos come sorted: an unsorted list could give one day several groups. The
        // group's time and sender are those of the day's newest photo.
        if (day != currentDay) {
            currentDay = day;
            groups.push_back({{"dt", photo->dt},
                              {"userId", photo->from},
                              {"userType", photo->fromType},
                              {"username", photo->fromName},
                              {"count", 0},
                              {"photos", json::array()}});
        }
        json& group = groups.back();
        // The count goes on after the preview is full: a day of seven photos gives "count" 7 and
        // five entries in "photos", which tells the client that there are more.
        group["count"] = sample::intOf(group, "count") + 1;
        if (group["photos"].size() < kAlbumDayPreview) group["photos"].push_back(photoJsonFor(*photo, viewer));
    }
    return groups;
}

// Items from page `page` (from 1) of `size`.
json albumPageOf(const std::vector<json>& items, int64_t page, int64_t size) {
    json out = json::array();
    // Page numbers and sizes come from the request. Values below 1 give an empty page, and
    // stopping here also keeps a negative offset from becoming a huge size_t.
    if (page < 1 || size < 1) return out;
    // Page 2 of size 20 starts at index 20 and ends before 40. A page beyond the end finds no
    // items and stays empty.
    const size_t first = static_cast<size_t>((page - 1) * size);
    for (size_t i = first; i < items.size() && i < first + static_cast<size_t>(size); ++i) out.push_back(items[i]);
    return out;
}

using AlbumHandler = std::function<Reply(AlbumSchool&, const json& role, const json& body)>;

// Registers one handler for each album command through the given function. The handlers run with
// the school's mutex already held, so none may lock it again.
void serveAlbumCommands(const std::function<void(int64_t, AlbumHandler)>& on) {
    on(Albums::kAlbumListCmd, [](AlbumSchool& s, const json& role, const json& body) {
        json items = json::array();
        // The newest photo's thumbnail serves as cover, since the list's first entry is the
        // newest. An album without photos gets an empty cover.
        auto coverOf = [&s](int64_t classId, std::optional<int64_t> person) {
            auto list = albumPhotosOf(s, classId, person);
            return list.empty() ? std::string() : list.front()->thumb;
        };
        // Type 2 lists the people who have photos in one class; any other type lists the classes
        // the role sees, including those without photos.
        if (sample::intOf(body, "type") == 2) {
            const int64_t classId = sample::intOf(body, "classId");
            if (!s.sees(role, classId)) return albumFailure(Albums::kAlbumListCmd, "您不在这个班级");
            std::vector<int64_t> people;
            for (const auto* photo : albumPhotosOf(s, classId, std::nullopt)) {
                // Each sender is kept once, at the first photo found, so the people come out in
                // the order of their newest photo.
                if (std::find(people.begin(), people.end(), photo->from) == people.end()) people.push_back(photo->from);
            }
            for (int64_t id : people) {
                auto who = s.person(id);
                items.push_back({{"id", id}, {"type", who.type}, {"name", who.name}, {"cover", coverOf(classId, id)}});
            }
        } else {
            for (const auto& schoolClass : s.roster.classes()) {
                const int64_t classId = sample::intOf(schoolClass, "id");
                if (!s.sees(role, classId)) continue;
                items.push_back({{"id", classId},
                                 {"type", 1},
                                 {"name", sample::textOf(schoolClass, "name")},
                                 {"cover", coverOf(classId, std::nullopt)}});
            }
        }
        return albumOk(Albums::kAlbumListCmd, {{"items", items}});
    });
    on(Albums::kCategoryInfoCmd, [](AlbumSchool& s, const json& role, const json& body) {
        const int64_t classId = sample::intOf(body, "classId");
        int64_t all = 0;
        int64_t students = 0;
        int64_t mine = 0;
        for (const auto* photo : albumPhotosOf(s, classId, std::nullopt)) {
            ++all;
            // "studentCount" takes every photo whose sender is not a teacher (type 1). The counts
            // overlap: a parent's own photo adds to all three.
            if (photo->fromType != 1) ++students;
            if (photo->from == sample::intOf(role, "userId")) ++mine;
        }
        return albumOk(Albums::kCategoryInfoCmd,
                       {{"classCount", all}, {"studentCount", students}, {"mineCount", mine}});
    });
    on(Albums::kPhotoListByDateCmd, [](AlbumSchool& s, const json& role, const json& body) {
        const int64_t viewer = sample::intOf(role, "userId");
        std::optional<int64_t> person;
        // Type 2 narrows the list to the caller's own photos; otherwise the whole class is
        // grouped.
        if (sample::intOf(body, "type") == 2) person = viewer;
        auto groups = albumDayGroups(albumPhotosOf(s, sample::intOf(body, "classId"), person), viewer);
        // The pages count days, not photos: size 10 gives up to ten day groups, each with its
        // preview.
        return albumOk(Albums::kPhotoListByDateCmd,
                       {{"items", albumPageOf(groups, sample::intOf(body, "page"), sample::intOf(body, "size"))}});
    });
    on(Albums::kMorePhotoListCmd, [](AlbumSchool& s, const json& role, const json& body) {
        const int64_t viewer = sample::intOf(role, "userId");
        std::optional<int64_t> person;
        if (body.contains("viewUserId")) person = sample::intOf(body, "viewUserId");
        std::vector<json> photos;
        if (body.contains("dt")) {
            // Any moment of the day will do, as both sides are reduced to the start of their day.
            // The client can thus send the "dt" of a day group as it is. The reply pages through
            // the whole day, preview photos included.
            const int64_t day = albumDayOf(sample::intOf(body, "dt"));
            for (const auto* photo : albumPhotosOf(s, sample::intOf(body, "classId"), person)) {
                if (albumDayOf(photo->dt) == day) photos.push_back(photoJsonFor(*photo, viewer));
            }
            return albumOk(Albums::kMorePhotoListCmd,
                           {{"items", albumPageOf(photos, sample::intOf(body, "page"), sample::intOf(body, "size"))}});
        }
        // The desk's newest photos (no person): of the class asked for, or of
        // every class the role sees without one.
        if (sample::intOf(body, "viewUserId") == 0) {
            const int64_t classId = sample::intOf(body, "classId");
            for (const auto& photo : s.photos) {
                if (classId ? photo.classId == classId : s.sees(role, photo.classId))
                    photos.push_back(photoJsonFor(photo, viewer));
            }
            return albumOk(Albums::kMorePhotoListCmd,
                           {{"items", albumPageOf(photos, sample::intOf(body, "page"), sample::intOf(body, "size"))}});
        }
        // A person's photos: every page up to the one asked for.
        for (const auto* photo : albumPhotosOf(s, sample::intOf(body, "classId"), person)) {
            photos.push_back(photoJsonFor(*photo, viewer));
        }
        // Asks for page 1 of a size that covers all pages so far: page 3 of size 20 gives the
        // first 60 photos in one reply, not photos 41 to 60.
        return albumOk(Albums::kMorePhotoListCmd,
                       {{"items", albumPageOf(photos, 1, sample::intOf(body, "page") * sample::intOf(body, "size"))}});
    });
    on(Albums::kPhotoDetailsCmd, [](AlbumSchool& s, const json& role, const json& body) {
        const SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"));
        if (!photo) return albumFailure(Albums::kPhotoDetailsCmd, "照片不存在");
        json reply = photoJsonFor(*photo, sample::intOf(role, "userId"));
        return albumOk(Albums::kPhotoDetailsCmd, reply);
    });
    on(Albums::kDeletePhotosCmd, [](AlbumSchool& s, const json& role, const json& body) {
        // Commas at both ends let each id be matched whole: with "8901,8902" the search for
        // ",890," finds nothing. The ids have to be separated by bare commas.
        const std::string ids = "," + sample::textOf(body, "photoIds") + ",";
        std::erase_if(s.photos, [&](const SamplePhoto& photo) {
            // Photos of other people stay in place without an error; the reply is a success either
            // way.
            return photo.from == sample::intOf(role, "userId") &&
                   ids.find("," + std::to_string(photo.id) + ",") != std::string::npos;
        });
        return albumOk(Albums::kDeletePhotosCmd);
    });
    on(Albums::kPhotoCommentsCmd, [](AlbumSchool& s, const json&, const json& body) {
        SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"));
        json items = json::array();
        if (photo) {
            // Pull type 2 asks for comments older than "dt"; any other starts from the newest. A
            // photo that does not exist gives an empty list, not a failure.
            const int64_t before = sample::intOf(body, "pullType") == 2 ? sample::intOf(body, "dt") : 0;
            const int64_t size = std::max<int64_t>(sample::intOf(body, "size"), 1);
            for (const auto& comment : photo->comments) {
                // The comment at exactly "dt" is skipped too, so the last one the client holds is
                // not sent again.
                if (before > 0 && sample::intOf(comment, "dt") >= before) continue;
                if (static_cast<int64_t>(items.size()) >= size) break;
                items.push_back(comment);
            }
        }
        return albumOk(Albums::kPhotoCommentsCmd, {{"items", items}});
    });
    on(Albums::kCommentPhotoCmd, [](AlbumSchool& s, const json& role, const json& body) {
        SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"));
        if (!photo) return albumFailure(Albums::kCommentPhotoCmd, "照片不存在");
        const std::string content = sample::textOf(body, "content");
        if (content.empty()) return albumFailure(Albums::kCommentPhotoCmd, "评论不能为空");
        const int64_t id = s.nextCommentId++;
        // Inserting at the front keeps the comments newest first, which the paging by time relies
        // on.
        photo->comments.insert(photo->comments.begin(), json{{"id", id},
                                                             {"userId", sample::intOf(role, "userId")},
                                                             {"username", sample::textOf(role, "userName")},
                                                             {"userThumb", ""},
                                                             {"content", content},
                                                             {"dt", platform::Clock::nowMillis()}});
        return albumOk(Albums::kCommentPhotoCmd, {{"id", id}});
    });
    on(Albums::kDeleteCommentCmd, [](AlbumSchool& s, const json& role, const json& body) {
        if (SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"))) {
            std::erase_if(photo->comments, [&](const json& comment) {
                // Both the comment's id and its writer must match, so a role removes only its own
                // comments. The reply is a success even when nothing was removed.
                return sample::intOf(comment, "id") == sample::intOf(body, "commentId") &&
                       sample::intOf(comment, "userId") == sample::intOf(role, "userId");
            });
        }
        return albumOk(Albums::kDeleteCommentCmd);
    });
    on(Albums::kUploadPhotosCmd, [](AlbumSchool& s, const json& role, const json& body) {
        const int64_t classId = sample::intOf(body, "classId");
        if (!s.sees(role, classId)) return albumFailure(Albums::kUploadPhotosCmd, "您不在这个班级");
        std::string ids;
        int64_t now = platform::Clock::nowMillis();
        for (const auto& entry : sample::listOf(body, "photos")) {
            SamplePhoto photo;
            photo.id = s.nextPhotoId++;
            photo.classId = classId;
            photo.from = sample::intOf(role, "userId");
            photo.fromType = sample::intOf(role, "userType");
            photo.fromName = sample::textOf(role, "userName");
            // Each photo of an upload gets a time one millisecond after the previous one. Three
            // photos sent at 1000 get 1000, 1001 and 1002, so after sorting the last one sent
            // comes first.
            photo.dt = now++;
            photo.desc = sample::textOf(entry, "desc");
            photo.original = sample::textOf(entry, "original");
            photo.thumb = sample::textOf(entry, "thumb");
            // The reply names the new ids in the order of the upload, joined as "8901,8902".
            ids += (ids.empty() ? "" : ",") + std::to_string(photo.id);
            s.photos.push_back(std::move(photo));
        }
        s.sort();
        return albumOk(Albums::kUploadPhotosCmd, {{"ids", ids}});
    });
    on(Albums::kMyInteractionCmd, [](AlbumSchool& s, const json& role, const json& body) {
        const int64_t me = sample::intOf(role, "userId");
        std::vector<json> interactions;
        for (const auto* photo : albumPhotosOf(s, sample::intOf(body, "classId"), me)) {
            if (sample::intOf(body, "type") == 2) {
                for (const auto& [who, when] : photo->likes) {
                    auto person = s.person(who);
                    interactions.push_back({{"thumb", photo->thumb},
                                            {"original", photo->original},
                                            {"responder", person.name},
                                            {"responderType", person.type},
                                            {"photoId", photo->id},
                                            {"dt", when}});
                }
            } else {
                for (const auto& comment : photo->comments) {
                    // The list shows how others responded to the caller's photos, so the caller's
                    // own comments are left out.
                    if (sample::intOf(comment, "userId") == me) continue;
                    interactions.push_back({{"thumb", photo->thumb},
                                            {"original", photo->original},
                                            {"responder", sample::textOf(comment, "username")},
                                            {"responderType", s.person(sample::intOf(comment, "userId")).type},
                                            {"comment", sample::textOf(comment, "content")},
                                            {"photoId", photo->id},
                                            {"dt", sample::intOf(comment, "dt")}});
                }
            }
        }
        // The entries were gathered photo by photo, and likes come in the order of user ids, so
        // they must be sorted by time before the cut by "dt" and size below.
        std::stable_sort(interactions.begin(), interactions.end(),
                         [](const json& a, const json& b) { return sample::intOf(a, "dt") > sample::intOf(b, "dt"); });
        const int64_t before = sample::intOf(body, "pullType") == 2 ? sample::intOf(body, "dt") : 0;
        const int64_t size = std::max<int64_t>(sample::intOf(body, "size"), 1);
        json items = json::array();
        for (const auto& interaction : interactions) {
            if (before > 0 && sample::intOf(interaction, "dt") >= before) continue;
            if (static_cast<int64_t>(items.size()) >= size) break;
            items.push_back(interaction);
        }
        return albumOk(Albums::kMyInteractionCmd, {{"items", items}});
    });
    on(Albums::kPhotoFavourCmd, [](AlbumSchool& s, const json& role, const json& body) {
        SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"));
        if (!photo) return albumFailure(Albums::kPhotoFavourCmd, "照片不存在");
        if (sample::intOf(body, "like") == 1) {
            // The map holds one entry per person: liking again only renews the time and does not
            // raise the count. Removing a like that is not there changes nothing.
            photo->likes[sample::intOf(role, "userId")] = platform::Clock::nowMillis();
        } else {
            photo->likes.erase(sample::intOf(role, "userId"));
        }
        return albumOk(Albums::kPhotoFavourCmd);
    });
    on(Albums::kDeleteSinglePhotoCmd, [](AlbumSchool& s, const json& role, const json& body) {
        SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"));
        if (!photo) return albumFailure(Albums::kDeleteSinglePhotoCmd, "照片不存在");
        if (photo->from != sample::intOf(role, "userId"))
            return albumFailure(Albums::kDeleteSinglePhotoCmd, "只能删除自己的照片");
        // The id is copied first because the photo pointer leads into the vector that erase_if
        // shifts while it runs.
        const int64_t id = photo->id;
        std::erase_if(s.photos, [id](const SamplePhoto& p) { return p.id == id; });
        return albumOk(Albums::kDeleteSinglePhotoCmd);
    });
    on(Albums::kEditPhotoCmd, [](AlbumSchool& s, const json& role, const json& body) {
        SamplePhoto* photo = s.photo(sample::intOf(body, "photoId"));
        // A missing photo and somebody else's photo get the same failure; the null test must come
        // first, as the second test reads the photo.
        if (!photo || photo->from != sample::intOf(role, "userId"))
            return albumFailure(Albums::kEditPhotoCmd, "只能编辑自己的照片");
        photo->desc = sample::textOf(body, "desc");
        return albumOk(Albums::kEditPhotoCmd);
    });
}

}  // namespace

// Builds the school's photos from the section and registers the picture files and commands on the
// back end. The roster has to be set before the photos are read, because person() takes names and
// types from it.
void serveSampleAlbums(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<AlbumSchool>();
    state->roster = roster;
    state->baseUrl = backend.baseUrl();
    state->startedAt = albumPastAnchorOf(platform::Clock::nowMillis(), sample::listOf(section, "photos"));
    state->classAlbums = sample::listOf(section, "classAlbums");
    for (const auto& entry : sample::listOf(section, "photos")) {
        SamplePhoto photo;
        photo.id = sample::intOf(entry, "id");
        photo.classId = sample::intOf(entry, "classId");
        photo.from = sample::intOf(entry, "from");
        auto who = state->person(photo.from);
        photo.fromType = who.type;
        photo.fromName = who.name;
        photo.dt = state->startedAt - sample::intOf(entry, "minutesAgo") * kAlbumMinute;
        photo.desc = sample::textOf(entry, "desc");
        const std::string path = "/sample-albums/" + std::to_string(photo.id);
        photo.original = state->baseUrl + path + ".png";
        photo.thumb = state->baseUrl + path + "-t.png";
        // The picture is drawn on request, after this loop has ended, so the callback holds its
        // own copy of the id. The same id is the seed of both sizes, which makes the thumbnail
        // match.
        backend.serveFileWhenAsked(
            path + ".png", [id = photo.id] { return albumPicturePng(id, 640, 480); }, "image/png");
        backend.serveFileWhenAsked(
            path + "-t.png", [id = photo.id] { return albumPicturePng(id, 160, 120); }, "image/png");
        // The file names only who likes a photo, so the times are made up: a photo of 10:00 has
        // its first like at 10:03 and the second at 10:06.
        int64_t likedAt = photo.dt;
        for (const auto& id : sample::listOf(entry, "likedBy")) {
            likedAt += 3 * kAlbumMinute;
            photo.likes[JsonValue::longLongValue(id)] = likedAt;
        }
        for (const auto& comment : sample::listOf(entry, "comments")) {
            const int64_t from = sample::intOf(comment, "from");
            photo.comments.push_back({{"id", sample::intOf(comment, "id")},
                                      {"userId", from},
                                      {"username", state->person(from).name},
                                      {"userThumb", ""},
                                      {"content", sample::textOf(comment, "content")},
                                      {"dt", state->startedAt - sample::intOf(comment, "minutesAgo") * kAlbumMinute}});
        }
        // The file may list comments in any order; the handlers expect them newest first.
        std::stable_sort(photo.comments.begin(), photo.comments.end(),
                         [](const json& a, const json& b) { return sample::intOf(a, "dt") > sample::intOf(b, "dt"); });
        state->photos.push_back(std::move(photo));
    }
    state->sort();

    // Each route keeps its own reference to the state, which therefore lives on after this
    // function returns. The back end is held by reference, but used only while the commands are
    // being registered.
    auto on = [&backend, state](int64_t cmd, AlbumHandler handler) {
        const int64_t sent = Albums::commandNumber(cmd);
        backend.onRequest(commandRoute(DataConfig::GET_ALBUM_MODULE(), sent), [state, sent, handler](
                                                                                  const RecordedRequest& request) {
            const json role = state->roster.callerRole(request);
            // A caller without a valid role gets the expired-session reply before any handler
            // runs, so handlers can count on a role object.
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, sent).dump()};
            }
            static const json kNoBody = json::object();
            // A missing body, or one that is not an object, becomes an empty object, so the
            // handlers can look up members without testing first.
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            // Requests may arrive on several threads; the lock lasts until the handler has built
            // its reply, so no other request can change photos it still points to.
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, role, body);
        });
    };
    serveAlbumCommands(on);
}

}  // namespace quv::test
