#pragma once
// The notices of the sample school: notifications between its teachers and
// parents with their replies and confirmations, school notices with
// pictures and a file, shared documents and votes, read from the "notices"
// section of the school file and answered on the sample back end for every
// command of the notice, document and vote modules. What a role sends,
// replies, confirms, cancels, publishes or deletes changes what the next
// request of any role sees while the back end runs.
//
// The section holds "signs" (the signatures offered to a sender),
// "notifications" ({"msgId", "from", "to": person ids, "minutesAgo",
// "title", "content", "important", "notiType", "images", "replies": [{"from",
// "minutesAgo", "content"}], "confirmedBy": person ids}), "schoolNotices"
// ({"id", "from", "minutesAgo", "title", "content", "classNames" joined by
// ",", "images", "file", "deleted": the publisher deleted it}), "documents" ({"id", "from", "minutesAgo", "title",
// "type", "size", "status", "classes": [{"classId", "viewers", "notViewers"}]}) and "votes" ({"id", "from",
// "minutesAgo", "title", "status", "count", "page"}). Picture and page addresses are paths on the back end; the
// pictures are drawn when the section is served.
//
// Every command needs the caller's own session; any other request gets the
// expired-session reply. Thread-safe.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <set>

namespace quv::test {

class TestBackend;
struct RecordedRequest;

// What the notices learn of the rest of the sample school.
struct SampleRoster {
    // The role (as the sign-in reply carries it) of the signed-in account
    // whose own session the request carries; null for any other request.
    std::function<nlohmann::json(const RecordedRequest&)> callerRole;
    // The persons of the address book ({"id", "type", "name", "groupIds", ...}).
    std::function<nlohmann::json()> contacts;
    // The classes of the school ({"id", "name"}).
    std::function<nlohmann::json()> classes;
    // The groups of the address book ({"id", "type", "name", "classId", ...}); nullptr where
    // a section needs none.
    std::function<nlohmann::json()> groups;
    // Hands a message to the next pulls of the receivers (the sender left
    // out), under a new message id and the time "dt" of the item; nullptr
    // where a section delivers nothing.
    std::function<void(const std::set<int64_t>& to, int64_t senderId, nlohmann::json item)> deliver;
};

// Registers the commands of the notice, document and vote modules and the
// section's pictures on the back end (whose reply transform is set).
void serveSampleNotices(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
