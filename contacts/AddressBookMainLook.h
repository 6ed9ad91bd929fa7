#pragma once
// How the contacts tab (AddressBookMainViewController) differs between
// editions: how the address book refreshes, which categories and texts show,
// what the message and invite actions open. The screen reads its look, never
// the edition; an edition the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct AddressBookMainLook {
    enum class Refresh {
        // The navigation refresh button with a spinner over the screen.
        Button,
        // The refresh panel as the list's footer, with its update button; no spinner.
        Panel,
        // The navigation button (with the permission) and the panel without its update button.
        ButtonAndPanel,
    };
    enum class MessageAction { NoticeForm, GroupMessage };
    enum class Invite { Sms, ClassInvitation, ShareInfo };

    Refresh refresh = Refresh::Button;
    // The public-account category after the groups (unless opened from the conversation list).
    bool publicAccounts = true;
    std::string publicTitle = "公众号";
    // Only a teacher or a role of level 2 sees the address book; others the public accounts.
    bool needsPermission = false;
    std::string searchPlaceholder = "搜索人名或手机号、群名称";
    // The search bar's cancel button titled so (empty: the bar's own title).
    std::string searchCancelTitle;
    std::string promptText = "要联系老师、群聊、了解公众号资讯吗";
    // The stretched "contact_bottom_bg" behind the list.
    bool bottomBackground = false;
    bool whiteBackground = false;
    // The category pictures tinted with the theme colour.
    bool tintedPictures = true;
    MessageAction messageAction = MessageAction::GroupMessage;
    Invite invite = Invite::Sms;
    // Signing out runs the appear logic again (the login prompt).
    bool logoutShowsPrompt = true;
    // Opening the public accounts records its usage event; "HideGroupChat" hides the group count.
    bool countsPublicUsage = false;
    bool hideGroupChatCount = false;

    // The look of the running edition, and of any edition.
    static const AddressBookMainLook& current() { return table().current(); }
    static const AddressBookMainLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<AddressBookMainLook>& table();
};

}  // namespace quv
