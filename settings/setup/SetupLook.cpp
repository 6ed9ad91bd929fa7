/*
 * Builds one lookup of settings looks keyed by edition and turns an introduction kind into a page
 * address. The settings screen takes the current look from the table, uses its flags to build its
 * lists and choose a guide, and passes its introduction kind back here for the URL.
 */
#include "settings/setup/SetupLook.h"

#include "data/DataConfig.h"

namespace quv {

const EditionTable<SetupLook>& SetupLook::table() {
    using L = SetupLook;
    using I = SetupLook::Introduction;
    // The function-local static is built on the first call and lives until the program ends, so
    // the returned reference stays valid. Each lambda sets just the fields it names on the look it
    // is given.
    static const EditionTable<L> looks =
        EditionTable<L>::derived({}, {
                                         {edition::kTarsel, [](L& l) { l.introduction = I::Standard; }},
                                         {edition::kPomra, [](L& l) { l.introduction = I::Standard; }},
                                         {edition::kSorvik,
                                          [](L& l) {
                                              l.introduction = I::Standard;
                                              // Takes the lock section from signed-in parents and
                                              // students in the App Store build; listsFor decides
                                              // teachers before it reads this flag.
                                              l.lockRowForFamilies = false;
                                          }},
                                         {edition::kKesmar,
                                          [](L& l) {
                                              l.introduction = I::Kesmar;
                                              l.startPageGuide = true;
                                          }},
                                         {edition::kOrvin, [](L& l) { l.introduction = I::Orvin; }},
                                         {edition::kWendaro, [](L& l) { l.introduction = I::Wendaro; }},
                                         {edition::kWendaroProvince,
                                          [](L& l) {
                                              l.introduction = I::WendaroProvince;
                                              l.updateRecord = true;
                                          }},
                                         {edition::kLunvar, [](L& l) { l.introduction = I::FunctionEntry; }},
                                     });
    return looks;
}

// Teachers get another page under Standard and Kesmar and another "ut" value under
// WendaroProvince; Orvin and Wendaro ignore the flag.
std::string SetupLook::introductionAddress(Introduction kind, bool teacher) {
    const std::string base = DataConfig::GET_BASE_URL();
    switch (kind) {
        case Introduction::Standard:
            return base + (teacher ? "/mobile3/introduction/indextea.html" : "/mobile3/introduction/index.html");
        case Introduction::Kesmar:
            return base + (teacher ? "/upfile/mobile/2.3/index_tea.html" : "/upfile/mobile/2.3/index.html");
        case Introduction::Orvin:
            return base + "/" + DataConfig::GET_H5_PATH() + "introduction/index.html";
        case Introduction::Wendaro:
            return base + "/" + DataConfig::GET_H5_PATH() + "web/views/operateintroduce/v2t/index.html";
        case Introduction::WendaroProvince:
            return base + "/" + DataConfig::GET_H5_PATH() +
                   "/web/views/operateintroduce/tqa/index.html?ut=" + (teacher ? "t" : "p");
        // FunctionEntry has no fixed page: productIntroduce handles it before calling here.
        case Introduction::None:
        case Introduction::FunctionEntry:
            break;
    }
    return "";
}

}  // namespace quv
