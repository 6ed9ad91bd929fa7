#pragma once
// The home of the sample school (the "home" section of
// resources/SampleSchool.json): the home commands of the module "main"
// (advertisements by place, activity banners, campus activities and
// contributions, campus news with their comments, education aid, the
// school introduction, campus gifts, questionnaires and their rewards, the
// default term dates) and the timetable commands of the module
// "timetable", answered for the role that sent them.
//
// The section holds "ads" ({"id", "place", "status", "title", "adImage",
// "adUrl"}), "activityBanners" ({"id", "type", "autoHide", "needLogin",
// "title", "image", "url"}), "activities" ({"id", "title", "category",
// "desc", "push", "image", "url", "state", "isPublish", "minutesAgo"}),
// "news" ({"id", "title", "summary", "image", "url", "minutesAgo",
// "comments": [{"id", "from" (a person id), "minutesAgo", "comment"}]}),
// "educationAid", "gifts", "questionnaires" and "rewards" (items with
// "minutesAgo" for their time; a gift or questionnaire with "pageText" has
// a page of its own at its "url", titled with its title and showing those
// paragraphs), "schoolIntro" (a text), "termDates"
// ({"start", "end"} as "yyyy-MM-dd" in the device's zone), "timetable"
// ({"courses", "classes": {class id: {"timetable", "lastModifyName"}}}),
// "launchAd" ({"isShow", "isJump", "picture", "jumpUrl"}: the launch
// advertisement) and "popActivities" ({"id", "title", "image", "url",
// "autoHide", "needLogin"}: the pop-up activities, running from an hour
// before the back end started for 30 days).
// Picture and page addresses are paths on the back end; the pictures are
// drawn when the section is served. Times are minutes before the back end
// started. Comments sent and timetables changed live while it runs.
//
// Every command but the advertisements, the launch advertisement and the
// pop-up activities needs the caller's own session; any other request gets
// the expired-session reply. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the home and timetable commands and the section's pictures on
// the back end (whose reply transform is set).
void serveSampleHome(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
