#pragma once
// How the general web page (WebViewController) differs between editions.
// The page reads its look, never the edition; an edition the table does not
// name gets the default look.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct GeneralWebPageLook {
    // The item a page of purpose 3, 4 or 5 shares.
    enum class SharedItem { None, EducationAid, News };

    // The title of the update-record page (purpose 6).
    std::string updateRecordTitle;
    // Pages of purpose 3, 4 and 5 have the share button.
    bool shareButton = true;
    SharedItem sharedItem = SharedItem::None;
    // The left item is the close button alone (else back and close), and
    // media plays without a user action.
    bool closeOnly = false;
    bool mediaWithoutAction = false;

    static const GeneralWebPageLook& current() { return table().current(); }
    static const GeneralWebPageLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<GeneralWebPageLook>& table() {
        using Item = SharedItem;
        static const EditionTable<GeneralWebPageLook> looks({
            {edition::kOrvin, {.sharedItem = Item::EducationAid, .closeOnly = true, .mediaWithoutAction = true}},
            {edition::kLunvar, {.sharedItem = Item::News}},
            {edition::kWendaro, {.shareButton = false}},
            {edition::kWendaroProvince, {.updateRecordTitle = "更新记录", .shareButton = false}},
        });
        return looks;
    }
};

}  // namespace quv
