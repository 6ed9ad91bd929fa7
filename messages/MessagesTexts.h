#pragma once
// The texts of the group-message screens, from the resource bundle
// "Messages": its folder "<CFBundleName>.lproj" when it has one, else
// "Common.lproj" (a JSON object of key to text in "Localizable.json"). A key
// missing there gives the default. The edition is read at every call.
#include <string>

namespace quv::MessagesTexts {

constexpr const char* kBundleName = "Messages";

std::string text(const std::string& key, const std::string& defaultText);

// The word for one message ("短信"), the composer's title ("群发短信"), the
// two pages of the SMS container and the SMS lists' empty prompts.
inline std::string notifyText() {
    return text("NotifyText", "短信");
}
inline std::string notifyTitle() {
    return text("NotifyTitle", "群发短信");
}
inline std::string receivedNotifyText() {
    return text("receivedNotifyText", "已收短信");
}
inline std::string sendedNotifyText() {
    return text("sendedNotifyText", "已发短信");
}
inline std::string emptyNotifyMsgText() {
    return text("emptyNotifyMsgText", "还没有收到过短信哦~");
}
inline std::string emptySendNotifyMsgText() {
    return text("emptySendNotifyMsgText", "还没有发过短信哦！\n请点击右上角加号去尝试吧");
}

}  // namespace quv::MessagesTexts
