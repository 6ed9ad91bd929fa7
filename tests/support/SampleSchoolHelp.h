#pragma once
// The help desk of the sample school (the "help" section of
// resources/SampleSchool.json): the common questions with their answers
// ("questions": "id", "content", "answer"), searched by their text (11001),
// one of them by id (11003); and each role's own conversation with the help
// desk ("conversations", by "<userId>_<userType>", with "minutesAgo"),
// listed a page at a time and filtered to the answered ones (11002), to
// which a new question is added as waiting (11004) and an automatically
// answered question is handed to a person (11006). Conversations live while
// the back end runs. The members' waiting name and class changes
// ("infoChanges", with "minutesAgo") are listed (100030) and each decision
// (100031) takes its application off the list as it arrives; its answer
// waits "decisionDelayMs" when the section gives it, to try a decision
// whose answer comes too late. Every request needs the caller's own
// session; any other gets the expired-session reply. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the help commands on the back end (whose reply transform is set).
void serveSampleHelp(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
