/*
 * Plays the circles module of a school on the test back end: feeds, posts, likes, comments,
 * followed circles, covers and topics, answered from memory. serveSampleCircles fills one shared
 * CircleSchool from the section, registers the picture routes, and then the commands in three
 * groups. Each request passes the same gate, which finds the caller's role, takes the state's lock
 * and hands both to the command's handler. Handlers change the state in place, so a post, like or
 * comment sent by one caller shows in the next answer to another. Deleted posts and removed
 * comments stay stored and are told apart by their status.
 */
#include "tests/support/SampleSchoolCircles.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "circles/JXQModuleData.h"
#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperFaces.h"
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

using Circles = JXQModuleData;

// Turns the section's "minutesAgo" into milliseconds: 30 minutes are 1,800,000 ms before the
// start.
constexpr int64_t kCircleMinute = 60'000;  // ms

// Collects ids into a set, so an id listed twice counts once, as a like or a follower should.
std::set<int64_t> circleIds(const json& list) {
    std::set<int64_t> ids;
    for (const auto& id : list) ids.insert(JsonValue::longLongValue(id));
    return ids;
}

// One comment on a post. It refers to its post by id and not by pointer, because both vectors grow
// while the back end runs.
struct SampleComment {
    int64_t id = 0;
    int64_t post = 0;
    int64_t from = 0;
    int64_t dt = 0;
    std::string content;
    // The comment answered: its writer's id (0 for a plain comment).
    int64_t responderId = 0;
    // 1 while the comment is live, 2 once it is removed; a removed comment is neither paged nor
    // counted.
    int64_t status = 1;
};

// One post or topic of a circle. Likes and favourites are sets of person ids, so repeating a like
// changes nothing and the caller's own state is a simple lookup.
struct SamplePost {
    int64_t id = 0;
    int64_t circle = 0;
    int64_t topicCircle = 0;  // the interest circle of a topic (circle 4)
    int64_t classId = 0;
    int64_t from = 0;
    int64_t dt = 0;
    std::string content;
    json images = json::array();  // {"thumb", "original"} addresses
    std::set<int64_t> likes;
    std::set<int64_t> favourites;
    // The count given in the section, used only while no comment of this post is stored in
    // CircleSchool.
    int64_t comments = 0;
    // 1 for a live post, 2 for a deleted one. The feeds carry the value along with the post.
    int64_t status = 1;
};

// A circle's fields are sent to callers almost as they stand, while the followers are kept apart
// because they change and each caller learns only about himself.
struct SampleCircle {
    json fields;  // "id", "name", "desc", "thumb", "users"
    std::set<int64_t> followers;
};

// The whole state behind the commands, shared by all routes. The methods take no lock themselves:
// they rely on the route holding the mutex, which is not recursive, so locking it again inside
// them would hang.
struct CircleSchool {
    std::mutex mutex;
    SampleRoster roster;
    std::string baseUrl;
    // The one moment from which all "minutesAgo" values are counted, so times loaded from the
    // section stay the same from one request to the next.
    int64_t startedAt = 0;
    std::vector<SamplePost> posts;
    std::vector<SamplePost> recommended;
    std::vector<SampleCircle> circles;
    json covers = json::array();
    json expertTopics = json::array();
    std::vector<SampleComment> comments;
    // The next id for a published post. Ids in the section should stay clear of 990001 and up,
    // since lookups return the first match.
    int64_t nextPostId = 990001;
    // The next comment id. Comments loaded from the section draw from this counter too, so the
    // first one loaded is 995001 and those written later follow on.
    int64_t nextCommentId = 995001;

    // Makes a path a full address: "/a.png" gets the base URL in front, while an empty string or
    // one starting with "http" comes back unchanged.
    std::string address(const std::string& path) const {
        return path.empty() || path.rfind("http", 0) == 0 ? path : baseUrl + path;
    }

    // Looks a person up in the roster's contacts by id. An unknown id gives an empty object, not
    // null, so callers can read fields from the result without a null check.
    json person(int64_t personId) const {
        for (const auto& person : roster.contacts()) {
            if (sample::intOf(person, "id") == personId) return person;
        }
        return json::object();
    }

    // A post as the feeds carry it, for the caller.
    json itemOf(const SamplePost& post, int64_t callerId) const {
        const json author = person(post.from);
        // Stays empty when the post's class id matches no class of the roster.
        json classes = json::array();
        for (const auto& klass : roster.classes()) {
            if (sample::intOf(klass, "id") == post.classId) {
                classes.push_back({{"id", post.classId}, {"name", sample::textOf(klass, "name")}});
            }
        }
        // "isLike" and "isFavorite" depend on the caller, so an item has to be built for each
        // request and cannot be shared between callers. The browse count is made up from the other
        // two: 3 likes and 2 comments give 5.
        return {{"id", post.id},
                {"dt", post.dt},
                {"lastUpdateTime", post.dt},
                {"userId", post.from},
                {"userType", author.is_object() && author.contains("type") ? sample::intOf(author, "type") : 2},
                {"userName", author.is_object() ? sample::textOf(author, "name") : "示例家长"},
                {"userThumb", baseUrl + "/sample-circles/avatar-" + std::to_string(post.from) + ".png"},
                {"content", post.content},
                {"images", post.images},
                {"audios", json::array()},
                {"type", 0},
                {"likeCount", static_cast<int64_t>(post.likes.size())},
                {"commentCount", commentCountOf(post)},
                {"browseCount", commentCountOf(post) + static_cast<int64_t>(post.likes.size())},
                {"isLike", post.likes.count(callerId) > 0},
                {"isFavorite", post.favourites.count(callerId) > 0},
                {"status", post.status},
                {"targetClasses", classes}};
    }

    // A post's comment count: its live comments, when it has any listed.
    int64_t commentCountOf(const SamplePost& post) const {
        // Remembering that a comment was listed keeps a post whose comments were all removed at 0,
        // where it would otherwise fall back to the section's number. Three stored comments with
        // one removed give 2; a post with none stored and a count of 12 gives 12.
        int64_t count = 0;
        bool listed = false;
        for (const auto& comment : comments) {
            if (comment.post != post.id) continue;
            listed = true;
            if (comment.status != 2) ++count;
        }
        return listed ? count : post.comments;
    }

    // A comment as the comment pages carry it.
    json commentItemOf(const SampleComment& comment) const {
        const json author = person(comment.from);
        json item = {{"id", comment.id},
                     {"userId", comment.from},
                     {"userType", author.is_object() && author.contains("type") ? sample::intOf(author, "type") : 2},
                     {"userName", author.is_object() ? sample::textOf(author, "name") : "示例家长"},
                     {"userThumb", baseUrl + "/sample-circles/avatar-" + std::to_string(comment.from) + ".png"},
                     {"dt", comment.dt},
                     {"content", comment.content},
                     {"status", comment.status},
                     {"responder", ""},
                     {"responderId", comment.responderId},
                     {"responderType", 0}};
        // Only a reply names the person answered; a plain comment keeps the empty name and the
        // zeros set above.
        if (comment.responderId != 0) {
            const json answered = person(comment.responderId);
            item["responder"] = answered.is_object() ? sample::textOf(answered, "name") : "";
            item["responderType"] = answered.is_object() ? sample::intOf(answered, "type") : 0;
        }
        return item;
    }

    // Finds a comment by id, removed ones included, so callers that need a live one check the
    // status. The pointer leads into the vector and is good only until the next comment is added.
    SampleComment* commentWithId(int64_t id) {
        for (auto& comment : comments) {
            if (comment.id == id) return &comment;
        }
        return nullptr;
    }

    // Searches the posts but not the recommended topics, and returns deleted posts as well. Null
    // means no match; adding a post may move the vector and end the pointer's use.
    SamplePost* postWithId(int64_t id) {
        for (auto& post : posts) {
            if (post.id == id) return &post;
        }
        return nullptr;
    }
};

// The drawn picture paths of a post entry: its size list ({"width",
// "height"}), or as many 4:3 pictures as its "pictures" number says.
std::vector<std::pair<int, int>> pictureSizesOf(const json& entry) {
    // A missing "pictures", or one that is neither a list nor a number, gives no sizes and so a
    // post without pictures.
    std::vector<std::pair<int, int>> sizes;
    auto pictures = entry.find("pictures");
    if (pictures == entry.end()) return sizes;
    if (pictures->is_array()) {
        for (const auto& size : *pictures) {
            sizes.emplace_back(static_cast<int>(sample::intOf(size, "width")),
                               static_cast<int>(sample::intOf(size, "height")));
        }
    } else if (pictures->is_number()) {
        for (int64_t i = 0; i < pictures->get<int64_t>(); ++i) sizes.emplace_back(240, 180);
    }
    return sizes;
}

// A post picture: a field in a colour of its own with a sun and hills.
std::string drawCirclePicturePng(size_t seed, int width, int height) {
    // Spreads the seeds over the colour range: seed 10 gives 470 % 360 = 110, a hue of about 0.31.
    // The result stays below 1, which keeps the colour parts computed from it between 0 and 1.
    const double hue = static_cast<double>((seed * 47) % 360) / 360.0;
    auto image = platform::ui::Image::drawn(
        {static_cast<double>(width), static_cast<double>(height)}, 1, [hue, width, height](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0.55 + 0.35 * hue, 0.78, 0.95 - 0.35 * hue);
            cairo_paint(cr);
            cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.95);
            // Places are fractions of the size, so any format works; the radius follows the
            // shorter side to keep the sun inside a narrow picture. At 240 by 180 the sun sits at
            // (180, 54) with a radius of about 25.
            cairo_arc(cr, width * 0.75, height * 0.3, std::min(width, height) * 0.14, 0, 2 * 3.14159265);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 0.2 + 0.3 * hue, 0.55, 0.3, 0.9);
            cairo_move_to(cr, 0, height);
            cairo_curve_to(cr, width * 0.3, height * 0.45, width * 0.6, height * 0.85, width, height * 0.55);
            cairo_line_to(cr, width, height);
            cairo_close_path(cr);
            cairo_fill(cr);
        });
    return image ? image->pngData() : std::string();
}

std::string circlePicturePng(size_t seed, int width, int height) {
    // Hands over the seed and the size beside the drawing function, because these three values
    // alone decide what is drawn. A new parameter of the drawing has to be added here as well.
    return sample::pictureOnce(
        "circlePicturePng", [&] { return drawCirclePicturePng(seed, width, height); }, seed, width, height);
}

// An author's avatar: a disc in the author's colour.
std::string drawCircleAvatarPng(int64_t personId) {
    const double hue = static_cast<double>((personId * 67) % 360) / 360.0;
    auto image = platform::ui::Image::drawn({80, 80}, 1, [hue](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.4 + 0.5 * hue, 0.6, 0.85 - 0.4 * hue);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_arc(cr, 40, 32, 15, 0, 2 * 3.14159265);
        cairo_fill(cr);
        // Angles from pi to 2 pi give the upper half of the circle, as y grows downwards in cairo.
        // The shoulders rise to y = 54, just under the head, which ends at 47, and the picture's
        // lower edge cuts them off at 80.
        cairo_arc(cr, 40, 84, 30, 3.14159265, 2 * 3.14159265);
        cairo_fill(cr);
    });
    return image ? image->pngData() : std::string();
}

std::string circleAvatarPng(int64_t personId) {
    return sample::pictureOnce(
        "circleAvatarPng", [&] { return drawCircleAvatarPng(personId); }, personId);
}

// Loads the posts of a list, serving their pictures.
std::vector<SamplePost> loadPosts(CircleSchool& s, TestBackend& backend, const json& list, size_t& seed) {
    std::vector<SamplePost> posts;
    for (const auto& entry : list) {
        // Entries that are not objects are skipped without using up a seed or an id.
        if (!entry.is_object()) continue;
        SamplePost post;
        post.id = sample::intOf(entry, "id");
        post.circle = sample::intOf(entry, "circle");
        post.topicCircle = sample::intOf(entry, "topicCircle");
        post.classId = sample::intOf(entry, "classId");
        post.from = sample::intOf(entry, "from");
        post.dt = s.startedAt - sample::intOf(entry, "minutesAgo") * kCircleMinute;
        // Faces are written by name in the file and travel as the server's codes.
        post.content = BaseHelperFaces::changeFaceTextWithHanz(sample::textOf(entry, "content"));
        post.likes = circleIds(sample::listOf(entry, "likes"));
        post.favourites = circleIds(sample::listOf(entry, "favourites"));
        // "comments": a count, or the comments themselves.
        const auto listed = entry.find("comments");
        // A list stores real comments under this post's id, and commentCountOf then counts them;
        // anything else is read as a bare number. An empty list leaves the count at 0.
        if (listed != entry.end() && listed->is_array()) {
            for (const auto& written : *listed) {
                if (!written.is_object()) continue;
                s.comments.push_back(
                    SampleComment{.id = s.nextCommentId++,
                                  .post = post.id,
                                  .from = sample::intOf(written, "from"),
                                  .dt = s.startedAt - sample::intOf(written, "minutesAgo") * kCircleMinute,
                                  // Comments travel as they were typed, faces by name.
                                  .content = sample::textOf(written, "content")});
            }
        } else {
            post.comments = sample::intOf(entry, "comments");
        }
        // Read only when present, so that a post without the field keeps its default of 1.
        if (entry.contains("status")) post.status = sample::intOf(entry, "status");
        int index = 0;
        for (const auto& [width, height] : pictureSizesOf(entry)) {
            const std::string path =
                "/sample-circles/post-" + std::to_string(post.id) + "-" + std::to_string(index++) + ".png";
            // The route keeps its own seed and size by value: seed++ runs when the callback is
            // made, not when it is called. The callback touches nothing of the shared state and so
            // needs no lock. The path comes from the post's id and the picture's index, so posts
            // with pictures need ids of their own across both lists.
            backend.serveFileWhenAsked(
                path, [seed = seed++, width, height] { return circlePicturePng(seed, width, height); }, "image/png");
            // The same picture serves as thumbnail and original.
            post.images.push_back({{"thumb", s.address(path)}, {"original", s.address(path)}});
        }
        posts.push_back(std::move(post));
    }
    return posts;
}

// The circle whose feed is the caller's collected posts.
constexpr int64_t kSampleCollectionCircle = 5;

// The page of a feed for the caller: its posts newest first, then by page
// or by time anchor.
json feedPage(const CircleSchool& s, const json& role, const json& body) {
    const int64_t circle = sample::intOf(body, "circleId");
    // A request without a class means the caller's own class. The value counts only in circle 2,
    // where posts of other classes are left out.
    int64_t classId = sample::intOf(body, "classId");
    if (classId == 0) classId = sample::intOf(role, "classId");
    const int64_t topicCircle = sample::intOf(body, "topicCircleId");
    std::vector<const SamplePost*> feed;
    // Circle 5 is the caller's collection: the posts of every circle he collected.
    const bool collection = circle == kSampleCollectionCircle;
    const int64_t caller = sample::intOf(role, "userId");
    for (const auto& post : s.posts) {
        // The collection goes by the caller's favourites alone, so the circle, topic and class
        // filters below do not apply to it.
        if (collection) {
            if (post.favourites.count(caller) > 0) feed.push_back(&post);
            continue;
        }
        if (post.circle != circle) continue;
        // A topic circle of 0 stands for no filter, which lets the topics of all interest circles
        // through.
        if (topicCircle != 0 && post.topicCircle != topicCircle) continue;
        if (circle == 2 && post.classId != classId) continue;
        feed.push_back(&post);
    }
    std::stable_sort(feed.begin(), feed.end(), [](const SamplePost* a, const SamplePost* b) { return a->dt > b->dt; });
    int64_t size = sample::intOf(body, "size");
    if (size <= 0) size = 10;
    const int64_t type = sample::intOf(body, "type");
    // The hottest topics: by likes (type 2) or by comments (type 4), newest first among equals.
    if (type == 2 || type == 4) {
        // Sorting stably a second time keeps the time order among equals: two topics with 5 likes
        // each stay newest first.
        std::stable_sort(feed.begin(), feed.end(), [&](const SamplePost* a, const SamplePost* b) {
            if (type == 2) return a->likes.size() > b->likes.size();
            return s.commentCountOf(*a) > s.commentCountOf(*b);
        });
    }
    const int64_t page = sample::intOf(body, "page");
    const bool older = sample::intOf(body, "pullType") == Circles::kPullOlder;
    // The time anchor for pulling older posts. 0 means there is none, and the page then starts at
    // the newest post.
    const int64_t before = sample::intOf(body, "dt");
    json items = json::array();
    int64_t skipped = 0;
    for (const auto* post : feed) {
        // Only the two popularity lists page by number, since their order does not follow time.
        // With page 3 and size 10 the first 20 posts are passed over and the next 10 are returned;
        // page 0 or 1 starts at the top.
        if ((type == 2 || type == 4) && page > 1 && skipped < (page - 1) * size) {
            ++skipped;
            continue;
        }
        // The comparison leaves out the anchor post itself, which the caller already has.
        if (older && before > 0 && post->dt >= before) continue;
        if (static_cast<int64_t>(items.size()) >= size) break;
        items.push_back(s.itemOf(*post, sample::intOf(role, "userId")));
    }
    return items;
}

using CircleHandler = std::function<Reply(CircleSchool&, const json& role, const json& body)>;

// Registers the commands on posts. "on" wraps each handler with the caller check and the lock, so
// the handlers can use the state directly and get a role that is an object.
void servePostCommands(const std::function<void(int64_t, CircleHandler)>& on) {
    on(Circles::kPostsCmd, [](CircleSchool& s, const json& role, const json& body) {
        return sample::ok(Circles::kPostsCmd,
                          {{"items", feedPage(s, role, body)}, {"circleUsers", static_cast<int64_t>(s.posts.size())}});
    });
    on(Circles::kDetailCmd, [](CircleSchool& s, const json& role, const json& body) {
        const SamplePost* post = s.postWithId(sample::intOf(body, "id"));
        if (!post) return sample::failure(Circles::kDetailCmd, "动态不存在");
        json detail = s.itemOf(*post, sample::intOf(role, "userId"));
        detail.erase("lastUpdateTime");
        return sample::ok(Circles::kDetailCmd, detail);
    });
    on(Circles::kPublishCmd, [](CircleSchool& s, const json& role, const json& body) {
        SamplePost post;
        // The id is taken and the post stored under the same lock, so two callers publishing at
        // once cannot get the same id. Author and time come from the session and the clock, not
        // from the request.
        post.id = s.nextPostId++;
        post.circle = sample::intOf(body, "circleId");
        post.from = sample::intOf(role, "userId");
        post.dt = platform::Clock::nowMillis();
        post.content = sample::textOf(body, "content");
        post.classId = sample::intOf(role, "classId");
        const std::string classIds = sample::textOf(body, "classIds");
        // The first id of a comma-separated list replaces the caller's own class: "12,15" files
        // the post under 12. Without a comma find gives npos and substr takes the whole text.
        if (!classIds.empty()) post.classId = std::stoll(classIds.substr(0, classIds.find(',')));
        for (const auto& image : sample::listOf(body, "images")) {
            // Picture addresses are kept as sent, without the base URL being added.
            post.images.push_back(
                {{"thumb", sample::textOf(image, "thumb")}, {"original", sample::textOf(image, "original")}});
        }
        s.posts.push_back(post);
        return sample::ok(Circles::kPublishCmd, {{"id", post.id}});
    });
    on(Circles::kDeleteCmd, [](CircleSchool& s, const json& role, const json& body) {
        SamplePost* post = s.postWithId(sample::intOf(body, "id"));
        // A post already deleted is answered like an unknown one, so deleting twice fails the
        // second time. The author check comes after it.
        if (!post || post->status == 2) return sample::failure(Circles::kDeleteCmd, "动态不存在");
        if (post->from != sample::intOf(role, "userId"))
            return sample::failure(Circles::kDeleteCmd, "只能删除自己的动态");
        // Marked and not erased: the feeds and the detail command still return the post, now with
        // status 2.
        post->status = 2;
        return sample::ok(Circles::kDeleteCmd);
    });
    // Like and unlike share one handler that captures its command by value, as the loop variable
    // is gone by the time a request arrives. Both can be repeated without effect: inserting a
    // known id or erasing a missing one leaves the set as it was.
    for (int64_t cmd : {int64_t{Circles::kLikeCmd}, int64_t{Circles::kUnlikeCmd}}) {
        on(cmd, [cmd](CircleSchool& s, const json& role, const json& body) {
            SamplePost* post = s.postWithId(sample::intOf(body, "id"));
            if (!post) return sample::failure(cmd, "动态不存在");
            if (cmd == Circles::kLikeCmd) {
                post->likes.insert(sample::intOf(role, "userId"));
            } else {
                post->likes.erase(sample::intOf(role, "userId"));
            }
            return sample::ok(cmd);
        });
    }
    on(Circles::kFavoriteCmd, [](CircleSchool& s, const json& role, const json& body) {
        SamplePost* post = s.postWithId(sample::intOf(body, "id"));
        if (!post) return sample::failure(Circles::kFavoriteCmd, "动态不存在");
        // The request states the wanted result and does not toggle: 1 collects the post, any other
        // value drops it. Circle 5 of feedPage shows the change at once.
        if (sample::intOf(body, "isFavorite") == 1) {
            post->favourites.insert(sample::intOf(role, "userId"));
        } else {
            post->favourites.erase(sample::intOf(role, "userId"));
        }
        return sample::ok(Circles::kFavoriteCmd);
    });
}

// Registers the commands on comments and likers. Comments of all posts share one vector, so each
// handler picks its own by post id or comment id.
void serveCommentCommands(const std::function<void(int64_t, CircleHandler)>& on) {
    on(Circles::kCommentsCmd, [](CircleSchool& s, const json&, const json& body) {
        const int64_t postId = sample::intOf(body, "id");
        const bool older = sample::intOf(body, "pullType") == Circles::kPullOlder;
        const int64_t before = sample::intOf(body, "dt");
        int64_t size = sample::intOf(body, "size");
        if (size <= 0) size = 10;
        std::vector<const SampleComment*> page;
        for (const auto& comment : s.comments) {
            // Filters before sorting and cutting, so removed comments do not use up places on the
            // page.
            if (comment.post != postId || comment.status == 2) continue;
            if (older && before > 0 && comment.dt >= before) continue;
            page.push_back(&comment);
        }
        std::stable_sort(page.begin(), page.end(),
                         [](const SampleComment* a, const SampleComment* b) { return a->dt > b->dt; });
        json items = json::array();
        for (const auto* comment : page) {
            if (static_cast<int64_t>(items.size()) >= size) break;
            items.push_back(s.commentItemOf(*comment));
        }
        return sample::ok(Circles::kCommentsCmd, {{"items", items}});
    });
    // Writing a comment and answering one differ only in the check of the answered comment, so
    // they share a handler.
    for (int64_t cmd : {int64_t{Circles::kCommentCmd}, int64_t{Circles::kReplyCommentCmd}}) {
        on(cmd, [cmd](CircleSchool& s, const json& role, const json& body) {
            SamplePost* post = s.postWithId(sample::intOf(body, "id"));
            if (!post || post->status == 2) return sample::failure(cmd, "动态不存在");
            const std::string content = sample::textOf(body, "content");
            if (content.empty()) return sample::failure(cmd, "评论内容不能为空");
            SampleComment comment{.id = s.nextCommentId++,
                                  .post = post->id,
                                  .from = sample::intOf(role, "userId"),
                                  .dt = platform::Clock::nowMillis(),
                                  .content = content};
            if (cmd == Circles::kReplyCommentCmd) {
                const SampleComment* answered = s.commentWithId(sample::intOf(body, "commentId"));
                if (!answered) return sample::failure(cmd, "评论不存在");
                // The writer's id is copied before the new comment is added, because push_back may
                // move the vector and leave "answered" pointing at freed memory. If the answered
                // comment is missing, nothing is stored, though an id has been used up.
                comment.responderId = answered->from;
            }
            s.comments.push_back(comment);
            // Counted after the comment was stored, so the number includes it.
            return sample::ok(cmd, {{"id", comment.id}, {"count", s.commentCountOf(*post)}});
        });
    }
    on(Circles::kRemoveCommentCmd, [](CircleSchool& s, const json& role, const json& body) {
        SampleComment* comment = s.commentWithId(sample::intOf(body, "id"));
        if (!comment || comment->status == 2) return sample::failure(Circles::kRemoveCommentCmd, "评论不存在");
        if (comment->from != sample::intOf(role, "userId")) {
            return sample::failure(Circles::kRemoveCommentCmd, "只能删除自己的评论");
        }
        // Keeps the comment in the list, so later reads of its details still find it, with status
        // 2, while pages and counts pass over it.
        comment->status = 2;
        return sample::ok(Circles::kRemoveCommentCmd);
    });
    on(Circles::kCommentDetailsCmd, [](CircleSchool& s, const json&, const json& body) {
        const SampleComment* comment = s.commentWithId(sample::intOf(body, "commentId"));
        if (!comment) return sample::failure(Circles::kCommentDetailsCmd, "评论不存在");
        return sample::ok(Circles::kCommentDetailsCmd, s.commentItemOf(*comment));
    });
    on(Circles::kLikersCmd, [](CircleSchool& s, const json&, const json& body) {
        const SamplePost* post = s.postWithId(sample::intOf(body, "id"));
        json items = json::array();
        // An unknown post gives an empty list and not a failure. Likers come in ascending order of
        // id, the order of the set, not in the order they liked.
        if (post) {
            for (int64_t liker : post->likes) {
                const json person = s.person(liker);
                items.push_back(
                    {{"userId", liker},
                     {"userName", person.is_object() ? sample::textOf(person, "name") : ""},
                     {"userType", person.is_object() ? sample::intOf(person, "type") : 2},
                     {"userThumb", s.baseUrl + "/sample-circles/avatar-" + std::to_string(liker) + ".png"}});
            }
        }
        return sample::ok(Circles::kLikersCmd, {{"items", items}});
    });
}

// Registers the commands on circles, covers and topics.
void serveCircleCommands(const std::function<void(int64_t, CircleHandler)>& on) {
    // Serves both the full list and the caller's own. The handlers capture it by value because
    // they outlive this function.
    auto circlesFor = [](const CircleSchool& s, int64_t callerId, bool followedOnly) {
        json items = json::array();
        for (const auto& circle : s.circles) {
            const bool follows = circle.followers.count(callerId) > 0;
            if (followedOnly && !follows) continue;
            // Works on a copy, so the full address and the caller's "following" never reach the
            // stored circle.
            json item = circle.fields;
            item["thumb"] = s.address(sample::textOf(item, "thumb"));
            item["following"] = follows ? 1 : 0;
            items.push_back(item);
        }
        return items;
    };
    on(Circles::kCircleListCmd, [circlesFor](CircleSchool& s, const json& role, const json&) {
        return sample::ok(Circles::kCircleListCmd, {{"items", circlesFor(s, sample::intOf(role, "userId"), false)}});
    });
    on(Circles::kMyCirclesCmd, [circlesFor](CircleSchool& s, const json& role, const json&) {
        return sample::ok(Circles::kMyCirclesCmd, {{"items", circlesFor(s, sample::intOf(role, "userId"), true)}});
    });
    on(Circles::kFollowCmd, [](CircleSchool& s, const json& role, const json& body) {
        for (auto& circle : s.circles) {
            // The first circle with the asked id is changed and ends the loop; reaching the end
            // means that there is no such circle.
            if (sample::intOf(circle.fields, "id") != sample::intOf(body, "circleId")) continue;
            if (sample::intOf(body, "isFavorite") == 1) {
                circle.followers.insert(sample::intOf(role, "userId"));
            } else {
                circle.followers.erase(sample::intOf(role, "userId"));
            }
            return sample::ok(Circles::kFollowCmd);
        }
        return sample::failure(Circles::kFollowCmd, "圈子不存在");
    });
    on(Circles::kCoversCmd, [](CircleSchool& s, const json&, const json&) {
        json covers = json::array();
        // Each cover is copied, since "minutesAgo" is swapped for "dt" in the answer but must stay
        // in the stored one for the next request. A cover without "minutesAgo" is sent as it is.
        for (json cover : s.covers) {
            if (cover.contains("minutesAgo")) {
                cover["dt"] = s.startedAt - sample::intOf(cover, "minutesAgo") * kCircleMinute;
                cover.erase("minutesAgo");
            }
            covers.push_back(cover);
        }
        return sample::ok(Circles::kCoversCmd, {{"items", covers}});
    });
    on(Circles::kRecommendedTopicsCmd, [](CircleSchool& s, const json& role, const json&) {
        json items = json::array();
        for (const auto& post : s.recommended) items.push_back(s.itemOf(post, sample::intOf(role, "userId")));
        return sample::ok(Circles::kRecommendedTopicsCmd, {{"items", items}});
    });
    on(Circles::kExpertTopicsCmd, [](CircleSchool& s, const json&, const json&) {
        json items = json::array();
        // Copied for the same reason as the covers: erasing "minutesAgo" from the stored topic
        // would spoil the second answer.
        for (json topic : s.expertTopics) {
            topic["dt"] = s.startedAt - sample::intOf(topic, "minutesAgo") * kCircleMinute;
            topic.erase("minutesAgo");
            items.push_back(topic);
        }
        return sample::ok(Circles::kExpertTopicsCmd, {{"items", items}});
    });
}

}  // namespace

// Fills the state first and registers the commands last, so no command can meet a half-loaded
// school and loading needs no lock. The routes share ownership of the state, which therefore lives
// on after this call.
void serveSampleCircles(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<CircleSchool>();
    state->roster = roster;
    state->baseUrl = backend.baseUrl();
    state->startedAt = platform::Clock::nowMillis();
    // A section that is not an object counts as empty: the commands are still served, with empty
    // lists.
    const json source = section.is_object() ? section : json::object();
    size_t seed = 0;
    state->posts = loadPosts(*state, backend, sample::listOf(source, "posts"), seed);
    state->recommended = loadPosts(*state, backend, sample::listOf(source, "recommendedTopics"), seed);
    for (const auto& entry : sample::listOf(source, "circles")) {
        if (!entry.is_object()) continue;
        SampleCircle circle{.fields = entry, .followers = circleIds(sample::listOf(entry, "followers"))};
        // The follower ids live in their own set from here on; left in the fields they would be
        // sent to every caller and go stale after the first follow.
        circle.fields.erase("followers");
        state->circles.push_back(std::move(circle));
    }
    state->covers = sample::listOf(source, "covers");
    state->expertTopics = sample::listOf(source, "expertTopics");

    // A set gives each person one avatar route, even one who wrote several posts and is also a
    // contact. Contacts without posts are included because they can still like and comment.
    std::set<int64_t> authors;
    for (const auto& post : state->posts) authors.insert(post.from);
    for (const auto& person : roster.contacts()) authors.insert(sample::intOf(person, "id"));
    for (int64_t author : authors) {
        backend.serveFileWhenAsked(
            "/sample-circles/avatar-" + std::to_string(author) + ".png", [author] { return circleAvatarPng(author); },
            "image/png");
    }

    // The gate in front of every handler. The state is captured as a shared pointer and the
    // handler by value, so both last as long as the route does.
    auto on = [&backend, state](int64_t cmd, CircleHandler handler) {
        backend.onRequest(commandRoute(DataConfig::GET_JXQ_MODULE(), cmd), [state, cmd,
                                                                            handler](const RecordedRequest& request) {
            // Checked before the lock and the body, so a request without a known caller gets the
            // expired-session reply and changes nothing.
            const json role = state->roster.callerRole(request);
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            static const json kNoBody = json::object();
            // A missing body or one that is not an object is read as an empty object, so handlers
            // need no check of their own. The fallback is static because the reference must stay
            // valid while the handler runs.
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            // Held for the whole handler, so commands run one at a time and the pointers that the
            // lookups return stay good until the reply is built.
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, role, body);
        });
    };
    servePostCommands(on);
    serveCommentCommands(on);
    serveCircleCommands(on);
}

}  // namespace quv::test
