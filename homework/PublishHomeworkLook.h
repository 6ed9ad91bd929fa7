#pragma once
// How the homework publishing form and its subject and class picker differ
// between editions: the text's placeholder, the edition-only rows, the
// checks, the subject of a form without one, the SMS text's layout and its
// download part, and whether picking a subject hands it back at once. The
// screens read the look, never the edition; an edition the table does not
// name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct PublishHomeworkLook {
    // What the SMS text ends with.
    enum class Download {
        Space,         // a single space
        FunctionFour,  // "(点击 %@ 下载客户端)" with the role's function 4, else a space
        ShortLink,     // "(点击下载客户端：" the download address ")", else a space
        DownloadPage,  // "(点击 " the download address " 下载客户端)", else a space
    };

    std::string placeholder = "请输入作业内容";
    // The signature row ("落款") above the tool bar.
    bool signatureRow = false;
    // The send-method row under the text.
    bool sendMethodRow = false;
    // The text must hold 10 characters, pictures and clip notwithstanding.
    bool tenCharacterText = false;
    // A form without a subject sends "其他" (id 0), also shown in an empty subject field.
    bool otherSubject = false;
    // The text is checked for sensitive words before the confirmation.
    bool sensitiveWords = false;
    // "{学生家长}…/<role>。<download>【<school>】" in place of "【<school>】{学生家长}…/<role>。<download>".
    bool schoolLast = false;
    Download download = Download::Space;
    // The subject picker hands a tapped subject back at once and has no "保存".
    bool subjectPickedAtOnce = false;

    static const PublishHomeworkLook& current() { return table().current(); }
    static const PublishHomeworkLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<PublishHomeworkLook>& table();
};

}  // namespace quv
