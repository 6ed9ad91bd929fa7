#pragma once
// The contacts screens' commands of the sample school: discussion groups
// created, renamed, changed, quit and listed (10022 to 10024, 10026), the
// members' sign-in states of a group (100222, 1 for an account signed in
// while the back end runs), opening or closing a class's invitation
// (100219), and the call-back service (10014 placed from the caller's own
// phone, 10016 the caller's past call-backs), read from the "callBacks"
// section of the school file: [{"for": role id, "id", "name", "phone",
// "minutesAgo", "duration"}]. Group changes edit the school's address book,
// so the next download of every member sees them. Every command needs the
// caller's own session. Thread-safe.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>

namespace quv::test {

class TestBackend;
struct RecordedRequest;
struct Reply;

// What the contacts commands learn of the rest of the sample school.
struct SampleAddressBook {
    // The role of the signed-in account whose own session the request carries; null for any other.
    std::function<nlohmann::json(const RecordedRequest&)> callerRole;
    // Runs the block under the school's lock with the address book's groups and persons and the
    // role ids of the accounts signed in.
    using Edit =
        std::function<Reply(nlohmann::json& groups, nlohmann::json& contacts, const std::set<int64_t>& signedIn)>;
    std::function<Reply(const Edit&)> edit;
};

void serveSampleContacts(TestBackend& backend, const nlohmann::json& callBacks, const SampleAddressBook& book);

}  // namespace quv::test
