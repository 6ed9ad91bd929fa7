#pragma once
// How the notification sending form differs between editions: its rows, the
// signature choices and their texts, the options list before and after a
// choice of receivers, the attachments and tool bars, the receiver screen,
// the checks of the send action and the road it sends by. The form reads
// the look, never the edition; an edition the table does not name gets the
// default look.
#include <cstdint>
#include <string>

#include "data/Edition.h"
#include "notifications/NotifyScreens.h"

namespace quv {

struct SendNotifyLook {
    // The screen that row 0 "接收对象" opens.
    enum class Receivers { SelectReceiver, EditionReceiver, AddressBook };
    // The options list when the footer is built.
    enum class Options { None, TimedSend, SendToSelf };
    // The options list after every change of receivers.
    enum class OptionsAfterChoice { Unchanged, SendToSelf, TimedSend, TimedSendWithHeader, ClassCircleSync };
    // Pictures and voice: none, the tool bar at the bottom of the form, or
    // the three buttons in the text row with the bar inside the text view.
    enum class Attachments { None, BottomBar, TextRow };

    // The sending form's screen, by class name (the type choice hands its type back to it).
    std::string formScreen = notifyScreen::kForm;
    // Section 0 shows the type row (else only the receivers row).
    bool typeRow = true;
    // Section 0's header and section 1's header (0 / 35 with the "通知内容" header).
    double receiverSectionHeader = 0;
    bool contentHeader = true;
    std::string placeholder = "请在此输入内容...";
    int64_t textLimit = 250;
    // The send-way row ("发送方式") in section 2.
    bool sendWayRow = false;
    // The type set at load (2 shows "重要通知" from the start).
    uint64_t initialType = 1;

    // Signature: the order R, A, B (else A, B, R), the tips, the sheet's
    // title and the entry that stands for no signature.
    bool nameFirstSigns = false;
    std::string signTips = "内容后加落款";
    std::string signSheetTitle = "内容后加落款";
    std::string noSign = "无落款";
    // The signature row sits at the footer's top with a light border (else 20 points lower).
    bool signAtTop = false;
    // The signature row is placed in the footer at all.
    bool signatureRow = true;
    // The server's signatures replace the role-name choices.
    bool serverSigns = false;
    // The signature button under the options list ("落款:" and a button).
    bool signButton = false;

    Options options = Options::TimedSend;
    OptionsAfterChoice afterChoice = OptionsAfterChoice::TimedSendWithHeader;
    // Row 0 "同时发给自己" turns sending to self on and off (else row 0 is timed send).
    bool sendToSelfToggle = false;
    // The options list lies directly under the signature row (else 20 points lower).
    bool optionsUnderSign = false;
    // The "本通知以短信方式发送" notice and the photo grid in the footer.
    bool smsNotice = false;
    bool smsNoticeExplain = false;
    // The send-to-self flag is read from the role's defaults at load (else YES).
    bool remembersSendToSelf = false;
    // A scroll or editing closes the date panel, and the send action dismisses it first.
    bool closesDatePanel = true;

    Attachments attachments = Attachments::None;
    // The pictures and the clip go out with the notification.
    bool sendsAttachments = false;
    // The speech-to-text bar, which also follows the keyboard.
    bool speechBar = false;
    Receivers receivers = Receivers::AddressBook;

    // Send checks and fields.
    bool contentRequired = false;   // "没有要发送的内容" without text, pictures and clip
    bool sensitiveWords = false;    // the base screen's sensitive-word check
    int64_t minimumCharacters = 0;  // "通知内容不能少于10字" below this many characters
    bool sendToSelfField = false;   // the request carries sendToSelf
    bool multiSend = false;         // sent as a group message through the multi-send road
    // A timed send returns to the waiting list on the stack.
    bool timedSendReturnsToWaiting = false;

    // The Wendaro form (SendNotifyForWdViewController) shows its bar with the
    // hold-to-talk button, and its table ends above it.
    bool wendaroFormBar = false;

    static const SendNotifyLook& current() { return table().current(); }
    static const SendNotifyLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<SendNotifyLook>& table();
};

}  // namespace quv
