#include "logic-bases/ServiceChangeLook.h"

namespace quv {

const EditionTable<ServiceChangeLook>& ServiceChangeLook::table() {
    using L = ServiceChangeLook;
    auto wendaro = [](L& l) { l.familyRow = "我的订购"; };
    static const EditionTable<L> looks = EditionTable<L>::derived(
        {}, {// The learning app's detail orders by phone: nothing leads to the family's services.
             {edition::kTarsel, [](L& l) { l.detailOpensServices = false; }},
             {edition::kKesmar,
              [](L& l) {
                  l.teacherRow = "业务协办";
                  l.familyRow = "业务开通";
              }},
             {edition::kSorvik,
              [](L& l) {
                  l.teacherRow = "班圈管理";
                  l.familyRow = "已订购";
              }},
             // The parent's "业务办理" shows the opened services on its "已开通" page.
             {edition::kLunvar, [](L& l) { l.familyRow = "业务办理"; }},
             {edition::kWendaro, wendaro},
             {edition::kWendaroProvince, wendaro}});
    return looks;
}

std::string ServiceChangeLook::unknownResultText(Who who, std::string_view place) const {
    if (place.empty()) place = who == Who::Teacher ? teacherRow : familyRow;
    if (place.empty()) {
        return who == Who::Family && detailOpensServices ? std::string(kInDetailText) : std::string(kWithoutPlaceText);
    }
    std::string text = kInPlaceFormat;
    text.replace(text.find("%@"), 2, place);
    return text;
}

}  // namespace quv
