#pragma once
// How the in-app browser (BaseWebViewController) differs between editions.
// The browser reads its look, never the edition; an edition the table does
// not name gets the default look.
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/Edition.h"

namespace quv {

struct BrowserLook {
    // Every page is of the close-only kind, whatever its caller asked for.
    bool closeOnly = false;
    // Media plays inline and without a user action.
    bool inlineMedia = false;
    // A tab page's head image shows the red flag of new questionnaires.
    bool questionnaireFlag = false;
    // The learning apps whose page gets the pull-down refresh.
    std::vector<int64_t> pullRefreshApps;
    // The sign-in prompt of a learning-app page names the app.
    bool promptNamesApp = true;
    // The share topic shares the page under its navigation title with the
    // picture "180" and counts the share; otherwise under the topic's title.
    bool topicSharesPageTitle = false;
    // A link to an expert topic ("subjectId...") opens the topic's circle
    // screen instead of loading.
    bool expertTopicLinks = false;

    static const BrowserLook& current() { return table().current(); }
    static const BrowserLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BrowserLook>& table();
};

}  // namespace quv
