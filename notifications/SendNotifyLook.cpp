#include "notifications/SendNotifyLook.h"

#include "data/Edition.h"

namespace quv {

namespace {

SendNotifyLook wendaroLook(bool province) {
    SendNotifyLook look;
    look.nameFirstSigns = province;
    look.signTips = "选择签名";
    look.signSheetTitle = "选择签名";
    look.signAtTop = true;
    look.options = SendNotifyLook::Options::SendToSelf;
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
    return look;
}

std::map<std::string, SendNotifyLook> makeSendNotifyLooks() {
    std::map<std::string, SendNotifyLook> table;

    SendNotifyLook tarsel;
    tarsel.options = SendNotifyLook::Options::None;
    tarsel.afterChoice = SendNotifyLook::OptionsAfterChoice::Unchanged;
    tarsel.receivers = SendNotifyLook::Receivers::SelectReceiver;
    table[edition::kTarsel] = tarsel;

    SendNotifyLook pomra = tarsel;
    pomra.receivers = SendNotifyLook::Receivers::AddressBook;
    table[edition::kPomra] = pomra;

    SendNotifyLook kesmar;
    kesmar.textLimit = 500;
    kesmar.afterChoice = SendNotifyLook::OptionsAfterChoice::ClassCircleSync;
    kesmar.speechBar = true;
    kesmar.receivers = SendNotifyLook::Receivers::SelectReceiver;
    table[edition::kKesmar] = kesmar;

    SendNotifyLook orvin;
    orvin.typeRow = false;
    orvin.signTips = "选择签名";
    orvin.signSheetTitle = "选择签名";
    orvin.noSign = "无签名";
    orvin.signAtTop = true;
    orvin.serverSigns = true;
    orvin.options = SendNotifyLook::Options::SendToSelf;
    orvin.afterChoice = SendNotifyLook::OptionsAfterChoice::SendToSelf;
    orvin.sendToSelfToggle = true;
    orvin.remembersSendToSelf = true;
    orvin.closesDatePanel = false;
    orvin.receivers = SendNotifyLook::Receivers::EditionReceiver;
    orvin.sensitiveWords = true;
    orvin.multiSend = true;
    table[edition::kOrvin] = orvin;

    table[edition::kWendaro] = wendaroLook(false);
    table[edition::kWendaroProvince] = wendaroLook(true);

    SendNotifyLook lunvar;
    lunvar.receiverSectionHeader = 1;
    lunvar.contentHeader = false;
    lunvar.placeholder = "请输入通知内容";
    lunvar.signTips = "签名:";
    lunvar.signAtTop = true;
    lunvar.afterChoice = SendNotifyLook::OptionsAfterChoice::SendToSelf;
    lunvar.optionsUnderSign = true;
    lunvar.smsNotice = true;
    lunvar.smsNoticeExplain = true;
    lunvar.attachments = SendNotifyLook::Attachments::TextRow;
    table[edition::kLunvar] = lunvar;

    SendNotifyLook sorvik;
    sorvik.sendWayRow = true;
    sorvik.initialType = 2;
    sorvik.signatureRow = false;
    sorvik.signButton = true;
    sorvik.afterChoice = SendNotifyLook::OptionsAfterChoice::TimedSend;
    sorvik.receivers = SendNotifyLook::Receivers::SelectReceiver;
    sorvik.minimumCharacters = 10;
    sorvik.timedSendReturnsToWaiting = true;
    table[edition::kSorvik] = sorvik;
    return table;
}

}  // namespace

const std::map<std::string, SendNotifyLook>& SendNotifyLook::table() {
    static const std::map<std::string, SendNotifyLook> looks = makeSendNotifyLooks();
    return looks;
}

const SendNotifyLook& SendNotifyLook::of(const std::string& edition) {
    static const SendNotifyLook fallback;
    auto found = table().find(edition);
    return found == table().end() ? fallback : found->second;
}

const SendNotifyLook& SendNotifyLook::current() {
    return of(edition::current());
}

}  // namespace quv
