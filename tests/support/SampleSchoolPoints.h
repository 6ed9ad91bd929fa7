#pragma once
// The points of the sample school (the "points" section of
// resources/SampleSchool.json): the commands of the module "cents",
// answered for the role that sent them, and the points pages and goods
// pictures the client opens.
//
// The section holds "roles" (by role id: "avaliableScore", "currentLevel",
// "updatePercent", "signedIn", "goldBeans"), "signInPoints", "goods" (the
// market's records with a "hue" for their drawn picture), "months" (the
// monthly points by source, "monthsAgo" before the back end's start),
// "goldBeanMonths" with their awards, "recommendAward", "details" (income
// entries, "daysAgo"), "requirements", "rules" and "pages" (the relative
// addresses of the detail, records, rules and exchange pages). The
// summary, the market list and the monthly points carry the role's points
// as they stand: a sign-in adds "signInPoints" once (a second one is
// refused), an exchange takes the goods' price while the points reach it
// (else it is refused with "积分不足，兑换失败"), and a number bound is the
// operator's when it starts with 138 or 139 (else state -1).
//
// Every command needs the caller's own session; any other request gets the
// expired-session reply. Thread-safe (the points change under a lock).
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the points commands, pages and pictures on the back end (whose reply transform is set).
void serveSamplePoints(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
