#pragma once
// The rules of the homework publishing form as plain functions: the default
// deadline, the texts of the deadline and class fields, the checks before
// publishing and the SMS text sent with the homework.
//
// The default deadline is worked out and read back in one time zone (the
// device's): on a Friday the coming Monday at 08:00:00; on another day
// today at 08:00:00 when the moment is not later than that, else tomorrow
// at 08:00:00.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "homework/PublishHomeworkLook.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace quv {

class ClassModel;
class HomeworkIssueParams;

namespace PublishHomeworkForm {

inline constexpr const char* kOtherSubject = "其他";

platform::Date defaultDeadline(platform::Date now, const platform::TimeZone& zone = platform::TimeZone::device());
// "yyyy-MM-dd HH:mm:ss  前" (the default and a draft's deadline).
std::string deadlineText(platform::Date deadline);
// " yyyy-MM-dd HH:mm 前" (a deadline picked in the panel).
std::string pickedDeadlineText(platform::Date deadline);

// The class field: one class's name; for more the first, "、", the second
// and "...等<count>班级"; "" for none.
std::string classesText(const std::vector<std::shared_ptr<ClassModel>>& classes);
// A draft's classes: every name, "、" between them.
std::string draftClassesText(const std::vector<std::shared_ptr<ClassModel>>& classes);

// The first check the homework fails, as the form says it, in order: the
// deadline passed, no subject, no class, no text (trimmed) and no picture
// or clip, an empty deadline field, and where the look asks for it a text
// under 10 characters; nothing when all pass.
std::optional<std::string> verification(const HomeworkIssueParams& params, const std::string& deadlineField,
                                        platform::Date now, const PublishHomeworkLook& look);

// What the SMS text says of the homework: its text ("\n1.<text>"), a
// picture ("\n2.这是一张图片作业") and a clip ("\n3.这是一条语音作业").
std::string smsBody(const std::string& text, size_t pictures, size_t clips);
// The SMS text for the parents, in the look's layout.
std::string smsContent(const std::string& schoolName, const std::string& subjectName, const std::string& body,
                       const std::string& roleName, const std::string& downloadPart, const PublishHomeworkLook& look);
// The download part of the look: its texts around the address when there
// is one, else a single space.
std::string downloadPart(PublishHomeworkLook::Download download, const std::optional<std::string>& address);

}  // namespace PublishHomeworkForm
}  // namespace quv
