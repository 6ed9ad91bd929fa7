#pragma once
// The sample school of the local sample back end: a made-up school read from
// a JSON file (resources/SampleSchool.json) whose accounts can sign in and
// whose roles pull messages, download their address book, send messages and
// read public-account messages, all answered on a TestBackend in the running
// edition's envelope. The sample back end executable (tests/support/sample)
// serves it for scripts/run; tests can serve it in-process too.
//
//   TestBackend backend;
//   auto school = SampleSchool::load(path);   // nullptr when the file is unreadable
//   school->serveOn(backend);
//
// What the file holds: "accounts" (account, password, the class ids the
// role sees, and the role as the sign-in reply carries it; an account with
// several roles lists each with its class ids under "roles"), "classes" and
// "subjects" (base data), "groups" and "contacts" (the address book, each
// role seeing the groups of its classes and the groups of no class),
// "messages" (items of the message pull with the roles they are for and how
// many minutes before the start they were sent), "publicAccounts" with their
// messages (which the pull brings to every role while the account is
// followed), "areaLists" (the cities, districts, schools and classes of the
// area chain's name-value requests, by type and parent id), "pages" (the back
// end's web pages by path and title, each with buttons that call the
// client's page bridge and show its answers), "notices" (the notifications,
// school notices, documents and votes of tests/support/SampleSchoolNotices.h),
// "homework" (the homework module's items, comments and reports:
// tests/support/SampleSchoolHomework.h), "home" (advertisements, activity
// banners, activities, news with comments, questionnaires, gifts, the
// school introduction, default term dates and timetables:
// tests/support/SampleSchoolHome.h), "learningApps" (the learning apps
// with their details, types, categories, recent apps, token and service
// packages: tests/support/SampleSchoolLearningApps.h), "albums" (the class albums with
// photos, likes and comments, and the campus-activity messages:
// tests/support/SampleSchoolAlbums.h),
// and "smsCode", the code every SMS-code request "sends".
//
// A sign-in gets a random session (one per account while the back end runs,
// dropped when the account signs out).
// Requests of a signed-in role must carry that session and the role's own
// ids; any other gets the expired-session reply (state 4). Every
// command the client may send gets a reply it understands: the commands the
// school knows get theirs, every other one the plain success envelope with
// an empty "items".
//
// Thread-safe: the back end answers on its own threads.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace quv::test {

class TestBackend;

class SampleSchool {
public:
    // The school of the file; nullptr (and a line on stderr) when the file
    // cannot be read or lacks accounts.
    static std::shared_ptr<SampleSchool> load(const std::filesystem::path& file);
    // The school file of the resource bundle.
    static std::filesystem::path defaultFile();
    // The default file's account entry of one role of the type (1 teacher,
    // 2 parent); null when there is none.
    static nlohmann::json accountOfRoleType(int32_t roleType);
    // The default file's first account entry with several roles; null when there is none.
    static nlohmann::json accountWithSeveralRoles();

    // Registers every reply of the school on the back end, in the running
    // edition's paths and envelope (the back end's reply transform is set).
    void serveOn(TestBackend& backend);
    // Serves the partner learning site's circles and the outside circle
    // service (the "partnerCircles" section, tests/support/SampleSchoolPartnerCircles.h)
    // on back ends listening where the running edition's settings
    // "PartnerShareHostURL" and "OutsideCircleServiceURL" point (one back
    // end for both when they share a port).
    void servePartnerCirclesOn(TestBackend& site, TestBackend& outside);
    // Keeps the sessions the school issues in the file, and takes back those
    // an earlier run kept there, so a restarted back end still knows the
    // client's session. False (the school then starts without) when the
    // file holds no sessions.
    bool keepSessionsIn(const std::filesystem::path& file);
    // Loads the default file and serves it on the back end; nullptr when it cannot be read.
    static std::shared_ptr<SampleSchool> serveDefaultOn(TestBackend& backend);
    // Signs the client in as the default file's account of the role type
    // through the login command, as a person does, and runs the main run loop
    // until the answer and until the work it set off (the session's settling
    // hooks and their requests) has ended; false (and the failure's text) when
    // it failed.
    static bool signInAs(int32_t roleType, std::string* failure = nullptr);
    // Signs the client in as signInAs does as the account of the default
    // file's head teacher (a teacher's role of role subtype 5) and makes that
    // role the current one, as a person does in the role chooser of an
    // account with several roles.
    static bool signInAsHeadTeacher(std::string* failure = nullptr);

    struct State;
    explicit SampleSchool(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
};

}  // namespace quv::test
