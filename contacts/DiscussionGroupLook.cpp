/*
 * Lists the editions whose group list departs from the defaults; a field left out keeps its
 * default, so kSorvik loads locally, opens the classic chat and has no add icon.
 */
#include "contacts/DiscussionGroupLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<DiscussionGroupLook>& DiscussionGroupLook::table() {
    using L = DiscussionGroupLook::Load;
    static const EditionTable<DiscussionGroupLook> looks({
        {edition::kSorvik, {.load = L::Local}},
        {edition::kOrvin, {.load = L::Local}},
        {edition::kLunvar, {.load = L::Local}},
        {edition::kWendaro, {.load = L::Local, .chatByRoute = true}},
        {edition::kWendaroProvince, {.load = L::LocalUnlessHidden, .chatByRoute = true, .addItem = true}},
    });
    return looks;
}

}  // namespace quv
