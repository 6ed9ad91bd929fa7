#pragma once
// The partner learning site and the outside circle service of the sample
// school (the "partnerCircles" section of resources/SampleSchool.json), as
// the partner-circle tab asks them: the site's circle list
// ("circle/myCircleListQuvPro.do" under the site's address, answered with
// "code" "00000" and "myCircleList"), the site's pages (each circle's page
// and the pages the section lists by path and title), and the outside
// circles ("api/access/quvCycle.do" under the service's address, answered
// with "state" 1 and "items", newest first), each with a page of its own.
// The circles' pictures are drawn when the section is served.
//
// The section holds "circles" ({"circleId", "circleName", "desc",
// "userCount", "replayCount", "newReplayTitle", "page"}), "pages"
// ({"path", "title"}) and "outside" ({"circleId", "title", "content",
// "userCount", "commentCount", "minutesAgo", "page"}); pages are paths
// under the site's or the service's address. The replies are plain JSON, as
// those services send them, and need no session. Thread-safe.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace quv::test {

class TestBackend;

// Serves the site on `site`, which listens where `siteAddress` points
// (e.g. "http://127.0.0.1:18009/"), and the outside circles on `outside`,
// listening where `outsideAddress` points; the two may be one back end.
void serveSamplePartnerCircles(TestBackend& site, const std::string& siteAddress, TestBackend& outside,
                               const std::string& outsideAddress, const nlohmann::json& section);

}  // namespace quv::test
