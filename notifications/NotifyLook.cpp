/*
 * Builds the two per-edition tables that the notification screens read through current() and of().
 * The reading table holds functions that change single fields of a look, while the centre table
 * holds finished looks, in which a field left out keeps its default from the struct. Both tables
 * are function-local statics, built on the first call and shared from then on.
 */
#include "notifications/NotifyLook.h"

#include "data/Edition.h"

namespace quv {

namespace {

// Shared by two editions, so a change here reaches both. The reply prompt has to be switched off
// by name because its default is true.
void wendaroReading(NotifyReadLook& look) {
    look.showsAttachments = true;
    look.senderIsSign = true;
    look.replyBoxEmptyPrompt = false;
}

}  // namespace

const EditionTable<NotifyReadLook>& NotifyReadLook::table() {
    static const auto looks = EditionTable<NotifyReadLook>::derived(
        {}, {
                {edition::kTarsel,
                 [](NotifyReadLook& look) {
                     look.parentCollects = false;
                     look.parentListType = 3;
                 }},
                {edition::kPomra, [](NotifyReadLook& look) { look.parentCollects = false; }},
                {edition::kWendaro, wendaroReading},
                {edition::kWendaroProvince,
                 [](NotifyReadLook& look) {
                     // Runs first, so the lines after it add to the shared settings and would win
                     // over them if they touched the same field.
                     wendaroReading(look);
                     look.sentBanner = true;
                     look.pullsIgnoreMonth = true;
                 }},
                {edition::kKesmar,
                 [](NotifyReadLook& look) {
                     look.detailMarksRead = true;
                     look.detailCollects = true;
                     // Goes with detailMarksRead above: reading is recorded when a notification's
                     // detail opens, not when the list does.
                     look.listMarksRead = false;
                     look.unreadDot = true;
                     look.selectHidesDot = true;
                     look.sentBanner = true;
                 }},
                {edition::kLunvar,
                 [](NotifyReadLook& look) {
                     look.selectHidesDot = true;
                     look.sentBanner = true;
                     look.noticeFiles = true;
                 }},
                {edition::kSorvik,
                 [](NotifyReadLook& look) {
                     look.detailCancelsTimedSend = true;
                     look.waitingDateOnTitle = true;
                     look.parentListType = 3;
                 }},
            });
    return looks;
}

const EditionTable<NotifyCentreLook>& NotifyCentreLook::table() {
    using Look = NotifyCentreLook;
    using Page = Look::ParentPage;
    using Button = Look::TeacherButton;
    // Designated initializers must follow the order in which the struct declares its fields. The
    // empty entry equals the default look, with the SmsList page and the Send button.
    static const EditionTable<NotifyCentreLook> looks({
        {edition::kTarsel, {}},
        {edition::kSorvik,
         {.parentPage = Page::ReceivedList, .teacherButton = Button::SendMenu, .parentMonthButton = false}},
        {edition::kKesmar, {.parentPage = Page::ReceivedList, .teacherButton = Button::Month}},
        {edition::kWendaroProvince,
         {.parentPage = Page::ReceivedList, .teacherButton = Button::Month, .sendsGroupMessage = true}},
        {edition::kWendaro, {.parentPage = Page::ReceivedList, .sendsGroupMessage = true}},
        {edition::kLunvar, {.parentPage = Page::ReceivedList, .teacherButton = Button::DraftMenu}},
    });
    return looks;
}

}  // namespace quv
