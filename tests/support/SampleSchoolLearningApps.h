#pragma once
// The learning apps of the sample school (the "learningApps" section of
// resources/SampleSchool.json) on the module "cp": the catalogue (the app
// list filtered by "gradeId", "subjectId" and "categoryId" with its
// advertisements, an app's detail by id or by provider app id, the content
// categories, the recently used and the ordered apps, search, the
// recommended apps of a type and the types), the authorisation of an app
// (its token and its page's address), free opening, device binding, the
// white names, and the service packages (a class's members, a family's
// packages and payment records, opening and cancelling, the packages that
// hold an app, the parents' requests awaiting review, a school's packages
// and the submission of an order, answered with the payment page).
//
// The section holds "apps" (every field of an app's detail, plus
// "gradeId", "subjectId", "categoryId" and "types", the recommended types
// that list it), "advertisements" (app ids), "types" ({"id", "name",
// "background"}), "categories" ({"id", "category"}), "recent" ({"id",
// "minutesAgo"}: every caller's recently used apps to start with), "token",
// "whiteNames" ({"cpId", "cpName"}), "packages" (app id: the packages of
// command 10090, each opened and dated as in the caller's family),
// "familyPackages" (family id, the parent role's: the records of 10086 for
// that "familyId", dates as "openedDateDaysAgo" and "expiredDateInDays"),
// "payRecords" (family id, then package code: records of 100861, dates as
// above), "classMembers" (the families of a class with their "classId",
// their counts worked out from their packages as the family list counts),
// "serviceChecks" ({"passedItems", "noPassItems"}, "minutesAgo"),
// "schoolPackages", "paymentPage", "submitOrderDelayMs" (optional: the
// order's answer waits this long, to try a slow payment order) and
// "devices" (app id: the bound device).
// Picture and page addresses are paths on the back end; the pictures are
// drawn when the section is served.
//
// The catalogue answers anybody; a caller without a session of its own gets
// no recently used apps, and the other commands refuse it. An app that a
// caller authorises (10082, 10084) or reports as used (10098) moves to the
// front of that caller's recently used apps while the back end runs.
//
// What changes a family's services is kept for the rest of the back end's
// run, in every list that shows them: a teacher's opening (10087, for the
// family it names), the caller's own opening or cancelling ("open" 1 or 0:
// the code request 10091, with which the change begins, and the confirmed
// code 10092) and an order of a service (100012, told through the returned
// `ordered`) open or cancel the package of the code with its members in the
// family's packages (one the family's list lacks is added, as the app
// packages, the school's packages or the order describe it, opened from
// then for 30 days), and so in an app's packages, the class members' counts,
// the count of families the school's package of the code has ("openCount")
// and the ordered services (`changedOf`). An app whose service (the code
// between "信" and "到" of its "direction") was so opened is paid ("isPay"
// 1) in that caller's replies, one so cancelled not paid; an app the caller
// opened for free (100911) is "isPay" 2 where it was 0. Thread-safe.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// The families' services as the learning apps keep them.
struct SampleFamilyServices {
    // The caller of that role ordered the service of the code; `described`
    // ("name", "price" in yuan) is what the order's catalogue says of it,
    // null when it says nothing.
    std::function<void(const nlohmann::json& role, const std::string& businessCode, const nlohmann::json& described)>
        ordered;
    // The family's services opened or cancelled while the back end runs, in
    // the order of their last change: each the family's package as it is
    // now, dated, with the change's time ("changedAt").
    std::function<nlohmann::json(int64_t familyId)> changedOf;
};

// Registers the section's commands and pictures on the back end (whose reply
// transform is set); the answer takes the orders of services and tells what
// changed.
SampleFamilyServices serveSampleLearningApps(TestBackend& backend, const nlohmann::json& section,
                                             const SampleRoster& roster);

}  // namespace quv::test
