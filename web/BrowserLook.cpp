/*
 * Builds, on the first call of table(), the table of browser settings per edition that current()
 * and of() read through. An entry sets only the fields in which its edition departs from the
 * defaults of BrowserLook, so a changed default also reaches the entries that do not set that
 * field.
 */
#include "web/BrowserLook.h"

namespace quv {

const EditionTable<BrowserLook>& BrowserLook::table() {
    using L = BrowserLook;
    // Being static, the table is built once and the returned reference stays valid after the call.
    static const EditionTable<L> looks =
        EditionTable<L>::derived({}, {
                                         {edition::kSorvik,
                                          [](L& l) {
                                              l.pullRefreshApps = {620, 621, 622};
                                              l.promptNamesApp = false;
                                          }},
                                         {edition::kOrvin,
                                          [](L& l) {
                                              l.closeOnly = true;
                                              l.inlineMedia = true;
                                          }},
                                         {edition::kKesmar, [](L& l) { l.questionnaireFlag = true; }},
                                         {edition::kLunvar,
                                          [](L& l) {
                                              l.topicSharesPageTitle = true;
                                              l.expertTopicLinks = true;
                                          }},
                                     });
    return looks;
}

}  // namespace quv
