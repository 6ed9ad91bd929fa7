#pragma once
// How the homework detail screen (CheckStudentHomeworkViewController) differs
// between editions: how the text copies, how reminders go out and what their
// preview says. The screen reads its look, never the edition; an edition the
// table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct CheckHomeworkLook {
    // What the reminder preview ends with.
    enum class Link {
        Space,         // a single space
        FunctionFour,  // "(点击 %@ 下载客户端)" with the role's function 4, else a space
        ShortLink,     // "(点击下载客户端：" the deployment's download address ")"
        DownloadPage,  // "(点击 " the deployment's download address " 下载客户端)"
    };

    // The homework text copies through the save-and-copy card, not the edit menu.
    bool copiesThroughCard = false;
    // Reminders of an expired homework are refused with "作业已过期，不可发送提醒".
    bool refusesExpiredReminders = false;
    // Reminders are confirmed with their preview first.
    bool confirmsReminders = true;
    // A done answer without text or pictures still posts its (empty) comment.
    bool postsEmptyDoneComment = false;
    Link previewLink = Link::Space;
    // The deployment setting that holds the download address of the link.
    std::string downloadSetting;
    // "【学校】" after the preview's text (else before it).
    bool schoolLast = false;

    // The look of the running edition, and of any edition.
    static const CheckHomeworkLook& current() { return table().current(); }
    static const CheckHomeworkLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<CheckHomeworkLook>& table();
};

}  // namespace quv
