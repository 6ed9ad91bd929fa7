/*
 * Holds the per-edition rows of the homework detail screen's look in one table, built on the first
 * call and shared by every later one through the same reference.
 */
#include "homework/CheckHomeworkLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<CheckHomeworkLook>& CheckHomeworkLook::table() {
    using Link = CheckHomeworkLook::Link;
    // Fields a row leaves out keep their defaults: the kWendaro row turns off the confirmation yet
    // still accepts expired reminders. Designated initializers must follow the struct's
    // declaration order.
    static const EditionTable<CheckHomeworkLook> looks({
        {edition::kTarsel,
         {.refusesExpiredReminders = true, .confirmsReminders = false, .postsEmptyDoneComment = true}},
        {edition::kSorvik, {.refusesExpiredReminders = true, .confirmsReminders = false}},
        {edition::kPomra, {.refusesExpiredReminders = true, .confirmsReminders = false}},
        {edition::kWendaro, {.confirmsReminders = false}},
        {edition::kWendaroProvince, {.confirmsReminders = false}},
        {edition::kOrvin,
         {.copiesThroughCard = true,
          .previewLink = Link::ShortLink,
          .downloadSetting = "OrvinClientDownloadURL",
          .schoolLast = true}},
        {edition::kKesmar, {.previewLink = Link::DownloadPage, .downloadSetting = "KesmarClientDownloadURL"}},
        {edition::kLunvar, {.previewLink = Link::FunctionFour}},
    });
    return looks;
}

}  // namespace quv
