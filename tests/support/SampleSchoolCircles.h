#pragma once
// The circles of the sample school (the "circles" section of
// resources/SampleSchool.json): the school and class feeds of the circle
// module with their likes, favourites, publishing and deleting, one post's
// detail, interest circles with following, circle covers and topics,
// the comments of the posts (pages, writing, replying, deleting one's own,
// one comment) and the users who liked a post, answered for the role that
// sent them.
//
// The section holds "posts" ({"id", "circle" (1 school, 2 class),
// "classId" (class posts), "from" (a person id of the address book),
// "minutesAgo", "content", "pictures" (a number of drawn pictures, or a list
// of {"width", "height"}), "likes" and "favourites" (person ids),
// "comments" (a count, or the comments: {"from", "minutesAgo", "content"}),
// "status" (2: deleted)}), "circles" ({"id", "name",
// "desc", "thumb", "users", "followers": person ids}), "covers" (circle
// covers), "recommendedTopics" (posts as above) and "expertTopics"
// ({"id", "title", "content", "expertName", "minutesAgo"}). Pictures are
// drawn when the section is served, each post picture in a colour of its
// own at the size given; the authors' avatars too. Times are minutes before
// the back end started. What a role publishes, likes, unlikes, favourites,
// deletes, follows or comments lives while the back end runs.
//
// A feed's page: pull type 1 the newest posts, 2 those older than "dt"
// (milliseconds); at most "size" (10 without one). The class feed shows the
// posts of the request's "classId", or of the caller's class for 0. A
// comment page holds the post's comments newest first, those older than
// "dt" for pull type 2, at most "size" (10). A role deletes only its own
// posts and comments.
//
// Every command needs the caller's own session; any other request gets the
// expired-session reply. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the circle commands and the section's pictures on the back end
// (whose reply transform is set).
void serveSampleCircles(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
