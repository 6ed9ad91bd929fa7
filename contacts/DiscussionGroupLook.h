#pragma once
// How the group-chat list (DiscussionGroupViewController) differs between
// editions: how it loads, how a chat opens and whether it offers a new group.
// The screen reads its look, never the edition; an edition the table does not
// name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct DiscussionGroupLook {
    enum class Load { ForcedDownload, Local, LocalUnlessHidden };
    Load load = Load::ForcedDownload;
    // The chat opens by the route "YqChatViewController" (else the classic chat screen).
    bool chatByRoute = false;
    // The add icon on the right when group chat is not hidden.
    bool addItem = false;

    // The look of the running edition, and of any edition.
    static const DiscussionGroupLook& current() { return table().current(); }
    static const DiscussionGroupLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<DiscussionGroupLook>& table();
};

}  // namespace quv
