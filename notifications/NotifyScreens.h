#pragma once
// The class names by which the notification screens find one another on a
// navigation stack and open the screens of other features, and the one call
// the type screen makes on a sending form.
#include <cstdint>

namespace quv {

namespace notifyScreen {
// The notification feature's own screens.
inline constexpr const char* kForm = "SendNotifyViewController";
inline constexpr const char* kWendaroForm = "SendNotifyForWdViewController";
inline constexpr const char* kCentre = "MsgNotifyViewControllerContainer";
inline constexpr const char* kList = "MsgNotifyListViewController";
// Other features' screens, opened by name.
inline constexpr const char* kSelectReceiver = "SelectReceiverViewController";
inline constexpr const char* kEditionReceiver = "OvReceiverViewController";
inline constexpr const char* kAddressBook = "AddressBookViewController";
inline constexpr const char* kSmsList = "SMSListViewController";
inline constexpr const char* kComposer = "SendNewMessageViewController";
inline constexpr const char* kChat = "YqChatViewController";
inline constexpr const char* kPersonDetail = "PersonDetailViewController";
}  // namespace notifyScreen

// Posted (no object) when the reader has replied to or confirmed a
// notification; the sent list loads its first page again.
inline constexpr const char* kReciveNotifyReplyselfNotification = "KReciveNotifyReplyself";

// A sending form, as the type screen hands it the chosen type.
class NotifyTypeReceiver {
public:
    virtual ~NotifyTypeReceiver() = default;
    // 1 ordinary; any other value is shown as important.
    virtual void setNotifyType(uint64_t type) = 0;
};

}  // namespace quv
