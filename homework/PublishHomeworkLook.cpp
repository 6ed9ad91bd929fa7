/*
 * Holds the single table from which the look of each edition is read. A row names just the members
 * that differ from the defaults in PublishHomeworkLook, so changing a default reaches every row
 * that leaves it out.
 */
#include "homework/PublishHomeworkLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<PublishHomeworkLook>& PublishHomeworkLook::table() {
    // Built on the first call and kept for the life of the program, so references into it stay
    // valid.
    static const EditionTable<PublishHomeworkLook> looks({
        {edition::kKesmar, {.signatureRow = true, .download = Download::DownloadPage}},
        {edition::kSorvik,
         {.placeholder = "请输入作业内容，不少于10个字",
          .sendMethodRow = true,
          .tenCharacterText = true,
          .otherSubject = true,
          .subjectPickedAtOnce = true}},
        {edition::kOrvin, {.sensitiveWords = true, .schoolLast = true, .download = Download::ShortLink}},
        {edition::kLunvar, {.download = Download::FunctionFour}},
    });
    return looks;
}

}  // namespace quv
