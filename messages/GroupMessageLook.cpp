/*
 * Keeps one row of settings per edition that departs from the default look; a field a row leaves
 * out keeps the initial value the struct gives it.
 */
#include "messages/GroupMessageLook.h"

#include "data/Edition.h"

namespace quv {

// Both current() and of() in the header read through this function, so one set of rows serves
// every screen. The kLunvar row, for example, sets three fields: its picker becomes OvReceiver,
// sentToast turns false and containerOpensComposer true, while signature stays false and sendAgain
// stays Composer.
const EditionTable<GroupMessageLook>& GroupMessageLook::table() {
    using L = GroupMessageLook;
    // Built on the first call and kept until the program ends. Designated initializers must follow
    // the order in which the struct declares its fields.
    static const EditionTable<GroupMessageLook> looks({
        {edition::kTarsel,
         {.receivedNoticesAndSms = true,
          .smsRowOpens = L::SmsRowOpens::ParentNotices,
          .classesAsParentGroups = true,
          .classesToNotifyForm = true}},
        {edition::kKesmar,
         {.signature = true,
          .historySmsOnly = true,
          .growthTreeTip = true,
          .receivedNoticesAndSms = true,
          .smsRowOpens = L::SmsRowOpens::ByKind,
          .smsRowKind = true,
          .classesToNotifyForm = true,
          .classMemberCounts = true}},
        {edition::kSorvik,
         {.receivedNoticesAndSms = true,
          .smsRowOpens = L::SmsRowOpens::ParentNotices,
          .classesAsParentGroups = true,
          .classesToNotifyForm = true}},
        {edition::kPomra,
         {.receivedNoticesAndSms = true, .smsRowOpens = L::SmsRowOpens::ParentNotices, .classesAsParentGroups = true}},
        {edition::kOrvin,
         {.signature = true, .sendMyself = true, .sendAgain = L::SendAgain::NotifyForm, .dropOwnWithoutGroup = false}},
        {edition::kLunvar,
         {.receiverPicker = L::ReceiverPicker::OvReceiver, .sentToast = false, .containerOpensComposer = true}},
        {edition::kWendaro, {.receiversButton = false, .groupChatMenu = false}},
        {edition::kWendaroProvince, {.receiversButton = false, .groupChatMenu = false}},
    });
    return looks;
}

}  // namespace quv
