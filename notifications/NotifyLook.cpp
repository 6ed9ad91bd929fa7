#include "notifications/NotifyLook.h"

#include "data/Edition.h"

namespace quv {

namespace {

std::map<std::string, NotifyReadLook> makeReadLooks() {
    std::map<std::string, NotifyReadLook> table;
    NotifyReadLook tarsel;
    tarsel.parentCollects = false;
    tarsel.parentListType = 3;
    table[edition::kTarsel] = tarsel;
    table[edition::kPomra] = [] {
        NotifyReadLook look;
        look.parentCollects = false;
        return look;
    }();
    NotifyReadLook wendaro;
    wendaro.showsAttachments = true;
    wendaro.senderIsSign = true;
    wendaro.replyBoxEmptyPrompt = false;
    table[edition::kWendaro] = wendaro;
    NotifyReadLook province = wendaro;
    province.sentBanner = true;
    province.pullsIgnoreMonth = true;
    table[edition::kWendaroProvince] = province;
    NotifyReadLook kesmar;
    kesmar.detailMarksRead = true;
    kesmar.detailCollects = true;
    kesmar.listMarksRead = false;
    kesmar.unreadDot = true;
    kesmar.selectHidesDot = true;
    kesmar.sentBanner = true;
    table[edition::kKesmar] = kesmar;
    NotifyReadLook lunvar;
    lunvar.selectHidesDot = true;
    lunvar.sentBanner = true;
    table[edition::kLunvar] = lunvar;
    NotifyReadLook sorvik;
    sorvik.detailCancelsTimedSend = true;
    sorvik.waitingDateOnTitle = true;
    sorvik.parentListType = 3;
    table[edition::kSorvik] = sorvik;
    return table;
}

std::map<std::string, NotifyCentreLook> makeCentreLooks() {
    using Look = NotifyCentreLook;
    std::map<std::string, Look> table;
    table[edition::kTarsel] = Look{};
    table[edition::kSorvik] = Look{.parentPage = Look::ParentPage::ReceivedList,
                                   .teacherButton = Look::TeacherButton::SendMenu,
                                   .parentMonthButton = false};
    table[edition::kKesmar] = Look{.parentPage = Look::ParentPage::ReceivedList,
                                   .teacherButton = Look::TeacherButton::Month};
    table[edition::kWendaroProvince] = Look{.parentPage = Look::ParentPage::ReceivedList,
                                            .teacherButton = Look::TeacherButton::Month,
                                            .sendsGroupMessage = true};
    table[edition::kWendaro] = Look{.parentPage = Look::ParentPage::ReceivedList, .sendsGroupMessage = true};
    table[edition::kLunvar] = Look{.parentPage = Look::ParentPage::ReceivedList,
                                   .teacherButton = Look::TeacherButton::DraftMenu};
    return table;
}

template <class Look>
const Look& lookOf(const std::map<std::string, Look>& table, const std::string& edition) {
    static const Look fallback;
    auto found = table.find(edition);
    return found == table.end() ? fallback : found->second;
}

}  // namespace

const std::map<std::string, NotifyReadLook>& NotifyReadLook::table() {
    static const auto looks = makeReadLooks();
    return looks;
}
const NotifyReadLook& NotifyReadLook::of(const std::string& edition) {
    return lookOf(table(), edition);
}
const NotifyReadLook& NotifyReadLook::current() {
    return of(edition::current());
}

const std::map<std::string, NotifyCentreLook>& NotifyCentreLook::table() {
    static const auto looks = makeCentreLooks();
    return looks;
}
const NotifyCentreLook& NotifyCentreLook::of(const std::string& edition) {
    return lookOf(table(), edition);
}
const NotifyCentreLook& NotifyCentreLook::current() {
    return of(edition::current());
}

}  // namespace quv
