/*
 * Builds one table that gives each listed edition its own settings for the sending form. Each row
 * is a function that writes into the look it is handed, and fields it does not assign keep the
 * value they had. Two helpers hold settings that more than one edition shares, and a row may call
 * a helper first and then adjust the result.
 */
#include "notifications/SendNotifyLook.h"

#include "data/Edition.h"

namespace quv {

namespace {

// Shared by the two Wendaro rows. Of all the fields set here, nameFirstSigns alone depends on the
// argument: kWendaro passes false and kWendaroProvince passes true. Any other change here affects
// both editions.
void wendaroSending(SendNotifyLook& look, bool province) {
    look.wendaroFormBar = true;
    look.nameFirstSigns = province;
    look.signTips = "选择签名";
    look.signSheetTitle = "选择签名";
    look.signAtTop = true;
    look.options = SendNotifyLook::Options::SendToSelf;
    // Options and OptionsAfterChoice are separate enumerations that both have a SendToSelf value,
    // so setting one does not set the other.
    look.afterChoice = SendNotifyLook::OptionsAfterChoice::SendToSelf;
    look.sendToSelfToggle = true;
    look.optionsUnderSign = true;
    look.smsNotice = true;
    look.closesDatePanel = false;
    look.attachments = SendNotifyLook::Attachments::BottomBar;
    look.sendsAttachments = true;
    look.receivers = SendNotifyLook::Receivers::EditionReceiver;
    look.contentRequired = true;
    look.sendToSelfField = true;
}

// Also the starting point for kPomra, so a field added here changes that edition too.
void tarselSending(SendNotifyLook& look) {
    look.options = SendNotifyLook::Options::None;
    look.afterChoice = SendNotifyLook::OptionsAfterChoice::Unchanged;
    look.receivers = SendNotifyLook::Receivers::SelectReceiver;
}

}  // namespace

const EditionTable<SendNotifyLook>& SendNotifyLook::table() {
    using L = SendNotifyLook;
    // A function-local static is built on the first call and reused afterwards, so the returned
    // reference stays valid and later calls do not run the row functions through this initialiser
    // again.
    static const auto looks = EditionTable<SendNotifyLook>::derived(
        {}, {
                {edition::kTarsel, tarselSending},
                {edition::kPomra,
                 [](L& look) {
                     tarselSending(look);
                     // Must come after the helper, which sets receivers to SelectReceiver. In this
                     // order the row ends with AddressBook; the other way round the helper would
                     // overwrite it.
                     look.receivers = L::Receivers::AddressBook;
                 }},
                {edition::kKesmar,
                 [](L& look) {
                     look.textLimit = 500;
                     look.afterChoice = L::OptionsAfterChoice::ClassCircleSync;
                     look.speechBar = true;
                     look.receivers = L::Receivers::SelectReceiver;
                     look.wendaroFormBar = true;
                 }},
                {edition::kOrvin,
                 [](L& look) {
                     // Several values below match those in wendaroSending, but calling that helper
                     // here would also switch on wendaroFormBar, smsNotice and the bottom
                     // attachment bar.
                     look.typeRow = false;
                     look.signTips = "选择签名";
                     look.signSheetTitle = "选择签名";
                     look.noSign = "无签名";
                     look.signAtTop = true;
                     look.serverSigns = true;
                     look.options = L::Options::SendToSelf;
                     look.afterChoice = L::OptionsAfterChoice::SendToSelf;
                     look.sendToSelfToggle = true;
                     look.remembersSendToSelf = true;
                     look.closesDatePanel = false;
                     look.receivers = L::Receivers::EditionReceiver;
                     look.sensitiveWords = true;
                     look.multiSend = true;
                 }},
                {edition::kWendaro,
                 [](L& look) {
                     wendaroSending(look, false);
                     // The helper does not assign formScreen, so this belongs to the kWendaro row
                     // alone and kWendaroProvince does not set it.
                     look.formScreen = notifyScreen::kWendaroForm;
                 }},
                {edition::kWendaroProvince, [](L& look) { wendaroSending(look, true); }},
                {edition::kLunvar,
                 [](L& look) {
                     look.receiverSectionHeader = 1;
                     look.contentHeader = false;
                     // The same words as kEmptyText in the Wendaro form, but a separate literal,
                     // so a change to one does not reach the other.
                     look.placeholder = "请输入通知内容";
                     look.signTips = "签名:";
                     look.signAtTop = true;
                     look.afterChoice = L::OptionsAfterChoice::SendToSelf;
                     look.optionsUnderSign = true;
                     look.smsNotice = true;
                     look.smsNoticeExplain = true;
                     look.attachments = L::Attachments::TextRow;
                 }},
                {edition::kSorvik,
                 [](L& look) {
                     look.sendWayRow = true;
                     look.initialType = 2;
                     // Works as a pair with the next line: the signature row goes and a button
                     // takes its place. Changing just one would leave both or neither.
                     look.signatureRow = false;
                     look.signButton = true;
                     look.afterChoice = L::OptionsAfterChoice::TimedSend;
                     look.receivers = L::Receivers::SelectReceiver;
                     look.minimumCharacters = 10;
                     look.timedSendReturnsToWaiting = true;
                 }},
            });
    return looks;
}

}  // namespace quv
