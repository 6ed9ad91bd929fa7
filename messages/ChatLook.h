#pragma once
// How the chats differ between editions: the two chat screens
// (YqChatViewController and the classic MessagesDetailViewController),
// their cells' menus and taps, and the conversation list's kind of server
// accounts. The screens and cells read their look, never the edition; an
// edition the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct ChatLook {
    // ---- The empty conversation's prompt ----
    std::string emptyPrompt = "您输入的信息将以“消息”的形式发送给对方";
    // In a filtered view (none: the prompt above).
    std::string filteredEmptyPrompt;
    // A class or committee group chat shows no prompt text but a welcome line ("…班群欢迎您!").
    bool classChatWelcome = false;
    // How far above the screen's bottom the prompt's area ends, in the chat and in the classic chat.
    double promptInset = 88;
    double classicPromptInset = 88;

    // ---- The bar and the input bar ----
    // A class group's bar shows the group and the filter buttons (neither opens anything)
    // instead of the group button that opens the group's detail.
    bool classGroupFilterButton = false;
    // A class group's input bar offers the teacher's tools (type 1) or the parent's (type 2).
    bool classGroupToolsByRole = false;
    // The classic chat sends a failed message again through the instant-messaging client.
    bool resendsThroughClient = false;

    // ---- Cells ----
    // A tap on a classic chat row's avatar opens the sender's detail.
    bool avatarOpensPerson = false;
    // A parent may keep a picture (and, in the classic chat, a notice or SMS) as a favourite.
    bool parentFavorites = false;
    // A text row's menu offers "复制"; otherwise a long press copies the text at once.
    bool copyMenu = true;

    // ---- The conversation list ----
    // The list of public accounts (kind 8) shows the server's accounts, which a swipe does not delete.
    bool serverAccounts = false;

    // The look of the running edition, and of any edition.
    static const ChatLook& current() { return table().current(); }
    static const ChatLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<ChatLook>& table();
};

}  // namespace quv
