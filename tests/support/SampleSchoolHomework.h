#pragma once
// The homework module of the sample school (the "homework" section of
// resources/SampleSchool.json): every homework command answered from the
// school's homework items, comments and reports for the role that sent it.
// The sample school serves it beside its other modules.
//
// The items' pictures (drawn) and clips (a short tone) are served by the
// back end itself. A parent's state of an item, read marks, comments, likes
// and published homework live while the back end runs.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tests/support/SampleSchoolNotices.h"

namespace quv::test {

class TestBackend;
struct RecordedRequest;

// The role that sent a request with its own session (and, unless only the
// session is asked for, with its own ids).
struct SampleHomeworkCaller {
    int64_t userId = 0;
    int64_t userType = 0;
    std::string name;
    std::set<int64_t> classIds;
    // A parent's child (0 for other roles).
    int64_t studentId = 0;
    std::string studentName;
};
using SampleHomeworkCallerOf =
    std::function<std::optional<SampleHomeworkCaller>(const RecordedRequest& request, bool sessionOnly)>;

// Registers the homework commands on the back end (in the running edition's
// paths and envelope); a request without a known caller gets the
// expired-session reply. A teacher's subjects and classes (100626) carry the
// shown teacher's ids, so only their session names the caller.
//
// The school acts as one: a published homework reaches its class's parents
// with their next pull (a homework message), and a parent reading it, doing
// it ("做完了") or not managing it moves the child between the item's read,
// finished, not-finished and no-answer lists and its summary, which the
// teacher's checking and report read; a finished or not-managed homework
// also reaches its teacher's pull as the parent's message.
void serveSampleHomework(TestBackend& backend, const nlohmann::json& section, SampleHomeworkCallerOf callerOf,
                         SampleRoster roster = {});

}  // namespace quv::test
