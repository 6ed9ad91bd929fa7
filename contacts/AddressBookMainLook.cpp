/*
 * Supplies the contacts tab's settings as one keyed table, which the screen reads through
 * current(). An entry lists only departures from the member defaults: kKesmar names no refresh
 * mode, so it gets Button, and it keeps tintedPictures at true. Some fields depend on others, for
 * publicTitle and countsPublicUsage have no effect where publicAccounts is false.
 */
#include "contacts/AddressBookMainLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<AddressBookMainLook>& AddressBookMainLook::table() {
    using R = AddressBookMainLook::Refresh;
    using M = AddressBookMainLook::MessageAction;
    using I = AddressBookMainLook::Invite;
    // A function-local static, so the table is built once, on first use, and the returned
    // reference stays valid after the call. Designated initializers have to follow the order in
    // which the struct declares its fields.
    static const EditionTable<AddressBookMainLook> looks({
        {edition::kTarsel,
         {.publicAccounts = false,
          .bottomBackground = true,
          .tintedPictures = false,
          .messageAction = M::NoticeForm,
          .logoutShowsPrompt = false}},
        {edition::kPomra,
         {.publicAccounts = false,
          .bottomBackground = true,
          .tintedPictures = false,
          .messageAction = M::NoticeForm,
          .logoutShowsPrompt = false}},
        {edition::kKesmar,
         {.publicAccounts = false, .promptText = "要联系老师、群聊吗", .messageAction = M::NoticeForm}},
        {edition::kSorvik,
         {.refresh = R::Panel,
          .publicAccounts = false,
          .bottomBackground = true,
          .tintedPictures = false,
          .messageAction = M::NoticeForm,
          .invite = I::ClassInvitation}},
        {edition::kLunvar, {.refresh = R::Panel, .publicAccounts = false, .invite = I::ShareInfo}},
        {edition::kOrvin,
         {.refresh = R::Panel, .searchCancelTitle = "完成", .whiteBackground = true, .messageAction = M::NoticeForm}},
        {edition::kWendaro,
         {.refresh = R::ButtonAndPanel, .needsPermission = true, .searchPlaceholder = "搜索人名或手机号"}},
        {edition::kWendaroProvince,
         {.refresh = R::ButtonAndPanel,
          .publicTitle = "Kalvex",
          .needsPermission = true,
          .searchPlaceholder = "搜索人名或手机号",
          .messageAction = M::NoticeForm,
          .countsPublicUsage = true,
          .hideGroupChatCount = true}},
    });
    return looks;
}

}  // namespace quv
