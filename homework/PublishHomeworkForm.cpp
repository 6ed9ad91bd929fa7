/*
 * Works out what the homework form shows, checks and sends, without touching a view or keeping
 * state between calls. The deadline functions give a new form its first date and turn dates into
 * field text. verification looks at the gathered parameters before anything is sent. The SMS is
 * put together in steps: smsBody lists the content, downloadPart words the address, and smsContent
 * joins both with the names in the order the look asks for.
 */
#include "homework/PublishHomeworkForm.h"

#include "helpers/BaseHelperDates.h"
#include "homework/HomeworkParams.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Text.h"
#include "session/BasicModuleData.h"

namespace quv::PublishHomeworkForm {

namespace {

// Absent text becomes "", so the checks below treat missing text and text of nothing but blanks
// alike.
std::string formTrimmed(const std::optional<std::string>& text) {
    return platform::text::trimWhitespaceAndNewlines(text.value_or(""));
}

}  // namespace

platform::Date defaultDeadline(platform::Date now, const platform::TimeZone& zone) {
    const platform::Calendar calendar(zone);
    // Keeps the calendar day of its argument and replaces the time with 08:00:00. If the calendar
    // cannot build that moment, the day comes back with its time unchanged.
    auto atEight = [&](platform::Date day) {
        const platform::DateComponents c = calendar.components(day);
        return calendar.date(c.year, c.month, c.day, 8, 0, 0).value_or(day);
    };
    const platform::DateComponents today = calendar.components(now);
    // Weekdays count from Sunday as 1, so Friday is 6 and three days on is Monday. Friday is
    // tested before the time of day, so Friday 07:00 also gives Monday 08:00, not the same
    // morning.
    constexpr int kFriday = 6;
    // Days by the calendar, so that a change of summer time keeps 08:00.
    if (today.weekday == kFriday) return atEight(calendar.adding(now, platform::CalendarUnit::Day, 3));
    const platform::Date todayAtEight = atEight(now);
    // The comparison is in milliseconds: Tuesday 08:00:00.000 still gives Tuesday 08:00, while
    // Tuesday 08:00:00.001 gives Wednesday 08:00. A Saturday at 09:30 gives Sunday 08:00, as the
    // weekend is skipped on Fridays alone.
    if (now.millisSince1970() <= todayAtEight.millisSince1970()) return todayAtEight;
    return atEight(calendar.adding(now, platform::CalendarUnit::Day, 1));
}

// For display: the deadline that is sent comes from homeworkFinishDataTime_, so this string is not
// parsed back into a date.
std::string deadlineText(platform::Date deadline) {
    return BaseHelperDates::stringFromDate(deadline, 3) + "  前";
}

std::string pickedDeadlineText(platform::Date deadline) {
    return " " + BaseHelperDates::stringFromDate(deadline, 4) + " 前";
}

std::string classesText(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::vector<std::shared_ptr<ClassModel>> named;
    for (const auto& klass : classes) {
        // Null entries are dropped before the count, so they neither get dereferenced nor raise
        // the number shown.
        if (klass) named.push_back(klass);
    }
    if (named.empty()) return {};
    if (named.size() == 1) return named[0]->name;
    // The count includes the two classes already named: A, B and C give "A、B...等3班级", and A and B
    // alone give "A、B...等2班级".
    return named[0]->name + "、" + named[1]->name + "...等" + std::to_string(named.size()) + "班级";
}

std::string draftClassesText(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::string text;
    for (const auto& klass : classes) {
        if (!klass) continue;
        // The separator depends on text already written, not on the index, so a skipped null at
        // the front leaves no leading "、".
        if (!text.empty()) text += "、";
        text += klass->name;
    }
    return text;
}

std::optional<std::string> verification(const HomeworkIssueParams& params, const std::string& deadlineField,
                                        platform::Date now, const PublishHomeworkLook& look) {
    // An absent deadline passes here and is left to the check of the field's text further down.
    if (params.lastDt && params.lastDt->millisSince1970() < now.millisSince1970()) {
        return "作业提交时间不能小于或等于当前时间";
    }
    if (!params.subject) return "请选择作业科目";
    if (params.classes.empty()) return "请选择发布班级";
    const std::string text = formTrimmed(params.content);
    if (text.empty() && params.images.empty() && params.audios.empty()) return "请输入作业内容";
    if (platform::text::trimWhitespaceAndNewlines(deadlineField).empty()) return "请选择玩完成时间";
    // Counts UTF-16 units of the trimmed text: nine common Chinese characters with blanks around
    // them give 9 and fail, while a character outside the basic plane counts as 2.
    if (look.tenCharacterText && platform::text::utf16Length(text) < 10) return "作业内容不能少于10字";
    return std::nullopt;
}

// The numbers belong to the kind of content and do not close up: no text, two pictures and no clip
// give just "\n2.这是一张图片作业". The counts are tested against zero and never printed.
std::string smsBody(const std::string& text, size_t pictures, size_t clips) {
    std::string body;
    if (!text.empty()) body += "\n1." + text;
    if (pictures > 0) body += "\n2.这是一张图片作业";
    if (clips > 0) body += "\n3.这是一条语音作业";
    return body;
}

std::string smsContent(const std::string& schoolName, const std::string& subjectName, const std::string& body,
                       const std::string& roleName, const std::string& downloadPart, const PublishHomeworkLook& look) {
    const std::string message = "{学生家长}：您的孩子有新的作业：【" + subjectName + "】" + body +
                                "。\n请督促完成，并登陆客户端反馈完成情况和查看作业报告。/" + roleName + "。" +
                                downloadPart;
    // The download part is already at the end of the message, so with schoolLast the school's name
    // follows it.
    if (look.schoolLast) return message + "【" + schoolName + "】";
    return "【" + schoolName + "】" + message;
}

std::string downloadPart(PublishHomeworkLook::Download download, const std::optional<std::string>& address) {
    using Download = PublishHomeworkLook::Download;
    // An address of blanks counts as none, which keeps an empty link out of the SMS.
    const bool known = address && !platform::text::trimWhitespaceAndNewlines(*address).empty();
    if (download == Download::Space || !known) return " ";
    switch (download) {
        case Download::FunctionFour:
            return "(点击 " + *address + " 下载客户端)";
        case Download::ShortLink:
            return "(点击下载客户端：" + *address + ")";
        case Download::DownloadPage:
            return "(点击 " + *address + " 下载客户端)";
        // Space has already returned above; its case keeps the switch complete over the enum.
        case Download::Space:
            break;
    }
    return " ";
}

}  // namespace quv::PublishHomeworkForm
