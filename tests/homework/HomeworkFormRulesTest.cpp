// The homework form's rules as plain functions: the default deadline by
// weekday and time of day in one zone, the field texts, the checks in
// order with their messages, and the SMS text of each layout.
#include <gtest/gtest.h>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "homework/HomeworkParams.h"
#include "homework/PublishHomeworkForm.h"
#include "homework/PublishHomeworkLook.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Color.h"
#include "session/BasicModuleData.h"
#include "tests/support/TestImages.h"

using namespace quv;
namespace form = quv::PublishHomeworkForm;

namespace {

class HomeworkFormRules : public ::testing::Test {
protected:
    // Fixes the device's zone so that results do not depend on the machine running the tests. The
    // setting is global, so TearDown has to clear it for the tests that follow.
    void SetUp() override { platform::TimeZone::setDeviceForTesting(zone("Asia/Shanghai")); }
    void TearDown() override { platform::TimeZone::setDeviceForTesting(std::nullopt); }

    // The lookup result is dereferenced unchecked, so pass a zone name that the lookup knows.
    static platform::TimeZone zone(const char* name) { return *platform::TimeZone::named(name); }
    static platform::Date at(const platform::TimeZone& in, int day, int hour, int minute = 0, int second = 0) {
        // March 2026: the 2nd is a Monday.
        return *platform::Calendar(in).date(2026, 3, day, hour, minute, second);
    }
    static std::shared_ptr<ClassModel> klass(int64_t id, const std::string& name) {
        auto one = std::make_shared<ClassModel>();
        one->classId = id;
        one->name = name;
        return one;
    }
};

TEST_F(HomeworkFormRules, TheDefaultDeadlineIsTheNextSchoolMorningInTheDevicesZone) {
    // Day and due day are days of March 2026, and the due time is 08:00 in each row. Eight exactly
    // still counts for the same Monday, while one second later moves the deadline to Tuesday the
    // 3rd. Friday evening, the 6th, skips the weekend to Monday the 9th.
    struct Case {
        const char* name;
        int day, hour, minute, second;
        int dueDay;
    } cases[] = {
        {"Monday before eight", 2, 7, 59, 59, 2},       {"Monday at eight exactly", 2, 8, 0, 0, 2},
        {"Monday a second after eight", 2, 8, 0, 1, 3}, {"Thursday night", 5, 23, 30, 0, 6},
        {"Friday before eight", 6, 7, 0, 0, 9},         {"Friday evening", 6, 20, 0, 0, 9},
        {"Saturday morning", 7, 10, 0, 0, 8},           {"Sunday before eight", 8, 6, 0, 0, 8},
        {"Sunday afternoon", 8, 15, 0, 0, 9},
    };
    // New York moves its clocks forward on 8 March 2026, inside the days tested. From Friday 20:00
    // to Monday 08:00 is then 59 hours and not 60, so adding fixed hours would miss 08:00; the
    // deadline has to be found through the calendar.
    for (const char* zoneName : {"Asia/Shanghai", "America/New_York"}) {
        const platform::TimeZone in = zone(zoneName);
        // deadlineText() is given no zone, so the device's zone must match the one the dates are
        // built in, or the text would show another hour.
        platform::TimeZone::setDeviceForTesting(in);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zoneName) + ": " + c.name);
            const platform::Date due = form::defaultDeadline(at(in, c.day, c.hour, c.minute, c.second), in);
            EXPECT_EQ(due, at(in, c.dueDay, 8));
            // The day is appended to a literal zero, so due days in the table must stay below 10.
            EXPECT_EQ(form::deadlineText(due), "2026-03-0" + std::to_string(c.dueDay) + " 08:00:00  前");
        }
    }
    // Relies on the loop having left New York as the device's zone. A picked deadline has a
    // leading space and no seconds, unlike the default one.
    EXPECT_EQ(form::pickedDeadlineText(at(zone("America/New_York"), 9, 9, 30)), " 2026-03-09 09:30 前");
}

TEST_F(HomeworkFormRules, TheClassFieldNamesOneOrTheFirstTwoAndTheCount) {
    EXPECT_EQ(form::classesText({}), "");
    EXPECT_EQ(form::classesText({klass(41, "一班")}), "一班");
    // From two classes on, the field gives the first two names and the total, even when no name is
    // left out. The draft text below joins the names without shortening.
    EXPECT_EQ(form::classesText({klass(41, "一班"), klass(42, "二班")}), "一班、二班...等2班级");
    EXPECT_EQ(form::classesText({klass(41, "一班"), klass(42, "二班"), klass(43, "三班")}), "一班、二班...等3班级");
    EXPECT_EQ(form::draftClassesText({klass(41, "一班"), klass(42, "二班"), klass(43, "三班")}), "一班、二班、三班");
}

TEST_F(HomeworkFormRules, TheChecksRunInOrderAndSayTheFirstThatFails) {
    const platform::Date now = at(zone("Asia/Shanghai"), 2, 16);
    // Builds a fresh form that passes the plain checks, so a case changes just what it tests. Its
    // content has two characters, too few for the edition that needs ten, so the cases for that
    // edition set their own.
    auto complete = [&] {
        HomeworkIssueParams params;
        params.subject = SubjectModel::initWithNameId(2, "数学");
        params.classes = {klass(41, "一班")};
        params.lastDt = now.addingSeconds(60);
        params.content = "练习";
        return params;
    };
    // The text of the deadline field is passed beside the date: 16:00 plus 60 seconds gives 16:01.
    // It is checked for being blank separately from the date itself.
    const std::string field = " 2026-03-02 16:01 前";
    const auto& plain = PublishHomeworkLook::of("QuvTarsel");
    const auto& tenCharacters = PublishHomeworkLook::of("QuvSorvik");
    // When several things are missing, the earliest check decides: the passed deadline is reported
    // even with subject and classes gone. In the plain look a picture or a clip can stand in for
    // text, and text of nothing but white space counts as empty. Where ten characters are needed,
    // a picture does not make up for them.
    struct Case {
        const char* name;
        std::function<void(HomeworkIssueParams&)> change;
        std::string deadlineField;
        const PublishHomeworkLook* look;
        std::optional<std::string> message;
    } cases[] = {
        {"all given", [](HomeworkIssueParams&) {}, field, &plain, std::nullopt},
        {"due this very moment", [&](HomeworkIssueParams& p) { p.lastDt = now; }, field, &plain, std::nullopt},
        {"due a minute ago", [&](HomeworkIssueParams& p) { p.lastDt = now.addingSeconds(-60); }, field, &plain,
         "作业提交时间不能小于或等于当前时间"},
        {"a passed deadline before anything else",
         [&](HomeworkIssueParams& p) {
             p.lastDt = now.addingSeconds(-60);
             p.subject.reset();
             p.classes.clear();
         },
         field, &plain, "作业提交时间不能小于或等于当前时间"},
        {"no subject", [](HomeworkIssueParams& p) { p.subject.reset(); }, field, &plain, "请选择作业科目"},
        {"no class", [](HomeworkIssueParams& p) { p.classes.clear(); }, field, &plain, "请选择发布班级"},
        {"spaces and line breaks only", [](HomeworkIssueParams& p) { p.content = " \n\t "; }, field, &plain,
         "请输入作业内容"},
        {"only a picture",
         [](HomeworkIssueParams& p) {
             p.content.reset();
             p.images = {test::solidImage({4, 4}, platform::ui::Color::white())};
         },
         field, &plain, std::nullopt},
        {"only a clip",
         [](HomeworkIssueParams& p) {
             p.content = "";
             p.audios = {std::make_shared<AudioParams>()};
         },
         field, &plain, std::nullopt},
        {"an empty deadline field", [](HomeworkIssueParams&) {}, "  \n", &plain, "请选择玩完成时间"},
        {"nine characters where ten are needed", [](HomeworkIssueParams& p) { p.content = "一二三四五六七八九"; },
         field, &tenCharacters, "作业内容不能少于10字"},
        {"ten characters where ten are needed", [](HomeworkIssueParams& p) { p.content = " 一二三四五六七八九十 "; },
         field, &tenCharacters, std::nullopt},
        {"a picture does not replace the ten characters",
         [](HomeworkIssueParams& p) {
             p.content = "";
             p.images = {test::solidImage({4, 4}, platform::ui::Color::white())};
         },
         field, &tenCharacters, "作业内容不能少于10字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for every case, so no change carries over into the next.
        HomeworkIssueParams params = complete();
        c.change(params);
        EXPECT_EQ(form::verification(params, c.deadlineField, now, *c.look), c.message);
    }
}

TEST_F(HomeworkFormRules, TheSmsTextOfEachLayout) {
    // The arguments are the text, the number of pictures and the number of clips. The numbers in
    // front are fixed by kind and not counted up, so a clip alone still gets 3, and two pictures
    // give the same single line as one.
    const std::string body = form::smsBody("练习", 1, 0);
    EXPECT_EQ(body, "\n1.练习\n2.这是一张图片作业");
    EXPECT_EQ(form::smsBody("", 0, 1), "\n3.这是一条语音作业");
    EXPECT_EQ(form::smsBody("读", 2, 1), "\n1.读\n2.这是一张图片作业\n3.这是一条语音作业");
    const std::string tail = "。\n请督促完成，并登陆客户端反馈完成情况和查看作业报告。/王老师。";
    // The address does not always appear: the first layout leaves it out even when given, and a
    // layout that shows it ends with a single space when there is none. One layout moves the
    // school's name from the front to the very end.
    struct Case {
        const char* edition;
        std::optional<std::string> address;
        std::string sms;
    } cases[] = {
        {"QuvTarsel", std::string("http://127.0.0.1/d"),
         "【实验小学】{学生家长}：您的孩子有新的作业：【数学】\n1.练习\n2.这是一张图片作业" + tail + " "},
        {"QuvLunvar", std::string("http://127.0.0.1/app"),
         "【实验小学】{学生家长}：您的孩子有新的作业：【数学】\n1.练习\n2.这是一张图片作业" + tail +
             "(点击 http://127.0.0.1/app 下载客户端)"},
        {"QuvLunvar", std::nullopt,
         "【实验小学】{学生家长}：您的孩子有新的作业：【数学】\n1.练习\n2.这是一张图片作业" + tail + " "},
        {"QuvOrvin", std::string("http://127.0.0.1/o"),
         "{学生家长}：您的孩子有新的作业：【数学】\n1.练习\n2.这是一张图片作业" + tail +
             "(点击下载客户端：http://127.0.0.1/o)【实验小学】"},
        {"QuvKesmar", std::string("http://127.0.0.1/k"),
         "【实验小学】{学生家长}：您的孩子有新的作业：【数学】\n1.练习\n2.这是一张图片作业" + tail +
             "(点击 http://127.0.0.1/k 下载客户端)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        const auto& look = PublishHomeworkLook::of(c.edition);
        // The download part is made first from the look and the address, then placed by
        // smsContent() according to the same look, so both calls must be given the same one.
        EXPECT_EQ(
            form::smsContent("实验小学", "数学", body, "王老师", form::downloadPart(look.download, c.address), look),
            c.sms);
    }
}

}  // namespace
