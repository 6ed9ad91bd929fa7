/*
 * Builds, once, the table that gives an edition the look of its personal centre. Every entry pairs
 * an edition with a function that sets just the fields where it departs from the defaults in
 * PersonalCenterLook, so an entry lists differences and nothing else. The accessors current() and
 * of() both go through table(), and the panel reads the resulting fields when it lists, draws and
 * opens its rows.
 */
#include "settings/PersonalCenterLook.h"

namespace quv {

const EditionTable<PersonalCenterLook>& PersonalCenterLook::table() {
    using L = PersonalCenterLook;
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for callers that keep it.
    static const EditionTable<L> looks =
        EditionTable<L>::derived({}, {
                                         {edition::kTarsel, [](L& l) { l.backgroundPicture = true; }},
                                         {edition::kPomra, [](L& l) { l.backgroundPicture = true; }},
                                         {edition::kKesmar,
                                          [](L& l) {
                                              // In setupLoginState a head teacher gets the button
                                              // on having a class id, while a parent must also
                                              // pass the LevelFor_ShowQrCode check.
                                              l.qrCode = L::QrCode::HeadTeacherOrParent;
                                              l.tintsShareAndOrderIcons = true;
                                              l.questionnaireMarks = true;
                                              l.opensSettingsSignedOut = true;
                                              l.servicePagesSignedOut = true;
                                              // Signed in, the row opens the suggestion page with
                                              // the user's query added; signed out,
                                              // servicePagesSignedOut opens the same path without
                                              // it.
                                              l.onlineService = L::OnlineService::SuggestionPage;
                                              l.profileLevelCheck = true;
                                          }},
                                         {edition::kOrvin,
                                          [](L& l) {
                                              l.backgroundPicture = true;
                                              l.opensSettingsSignedOut = true;
                                              l.onlineService = L::OnlineService::ServiceListPage;
                                          }},
                                         {edition::kLunvar,
                                          [](L& l) {
                                              l.backgroundPicture = true;
                                              // Its share row shows the photo viewer's grey share picture.
                                              l.tintsShareAndOrderIcons = true;
                                              l.whiteBarButtonsForSharing = true;
                                              l.serviceRows = true;
                                          }},
                                         {edition::kSorvik,
                                          [](L& l) {
                                              l.backgroundPicture = true;
                                              l.qrCode = L::QrCode::Parent;
                                              l.whiteBarButtonsForSharing = true;
                                              // rowOpensSomething tests this name with
                                              // RouteHelper::canOpen, and "扫一扫" drops out of the
                                              // list if it is refused. "扫一扫登录网站" does not follow
                                              // this field.
                                              l.scanner = "QRAVCodeViewController";
                                              l.titlesBusinessList = true;
                                              l.carrierPages = true;
                                              l.parentEditsProfile = true;
                                          }},
                                         {edition::kWendaro,
                                          [](L& l) {
                                              l.backgroundPicture = true;
                                              l.tintsShareAndOrderIcons = true;
                                              l.whiteBarButtonsForSharing = true;
                                              // openRow handles this value on its own through
                                              // BaseHelperH5Pages, so no address is built and no
                                              // role is needed.
                                              l.onlineService = L::OnlineService::LocalPage;
                                              l.parentEditsProfile = true;
                                          }},
                                         {edition::kWendaroProvince,
                                          [](L& l) {
                                              l.backgroundPicture = true;
                                              l.tintsShareAndOrderIcons = true;
                                              l.auditMark = true;
                                              l.whiteBarButtonsForSharing = true;
                                              l.onlineService = L::OnlineService::LocalPage;
                                              // Goes with auditMark: the dot is drawn on "资料审核",
                                              // and rowScreen lists that row only when this is
                                              // set.
                                              l.opensAudit = true;
                                              l.parentEditsProfile = true;
                                          }},
                                     });
    return looks;
}

}  // namespace quv
