#include "messages/ChatLook.h"

namespace quv {

const EditionTable<ChatLook>& ChatLook::table() {
    static const EditionTable<ChatLook> looks = EditionTable<ChatLook>::derived(
        {}, {
                {edition::kOrvin,
                 [](ChatLook& look) {
                     look.emptyPrompt = "您输入的内容将以“聊天”的形式发送给对方";
                     look.avatarOpensPerson = true;
                     look.copyMenu = false;
                 }},
                {edition::kKesmar,
                 [](ChatLook& look) {
                     look.emptyPrompt = "对方将在APP内收到您的聊天消息";
                     look.filteredEmptyPrompt = "所选的筛选类型没有数据";
                     look.classChatWelcome = true;
                     look.promptInset = 44;
                     look.classicPromptInset = 93;
                     look.classGroupFilterButton = true;
                     look.classGroupToolsByRole = true;
                     look.resendsThroughClient = true;
                     look.parentFavorites = true;
                 }},
                {edition::kWendaroProvince, [](ChatLook& look) { look.serverAccounts = true; }},
            });
    return looks;
}

}  // namespace quv
