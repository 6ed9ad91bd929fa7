#pragma once
// The class albums of the sample school (the "albums" section of
// resources/SampleSchool.json): every command of the module "/albums",
// answered for the role that sent them.
//
// The section holds "classAlbums" ({"classId", "teachers": person ids}: the
// teachers who see a class's album; a parent or student sees the album of
// its own class), "photos" ({"id", "classId", "from" (person id),
// "minutesAgo", "desc", "likedBy": person ids, "comments": [{"id", "from",
// "minutesAgo", "content"}]}) and "messages" (campus-activity messages in
// the shape of the school's own "messages", which the school file loader
// delivers). A class's photos are grouped by the day of the device's zone,
// newest day first, each day named after the person who sent its newest
// photo; a day group carries its first 5 photos and the day's count. A
// photo list without person ("viewUserId" 0, as the desk asks) is the
// newest photos of the class asked for, or of every class the role sees.
// Pictures are drawn when the section is served; uploaded pictures come
// from the school's upload addresses. Uploads, likes, comments, edits and
// deletions live while the back end runs.
//
// Every command needs the caller's own session; any other request gets the
// expired-session reply. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the album commands and the section's pictures on the back end
// (whose reply transform is set).
void serveSampleAlbums(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
