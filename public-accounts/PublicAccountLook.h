#pragma once
// How the public-account screens differ between editions. The screens read
// the look, never the edition; an edition the table does not name gets the
// default look.
#include "data/Edition.h"

namespace quv {

struct PublicAccountLook {
    // Opening an account of the directory, and a message from the server
    // viewer's rows, count usage events.
    bool countsOpenings = false;
    // "查看消息" opens the server viewer of the account's messages in place
    // of its stored messages.
    bool serverMessageViewer = false;
    // A parent may collect a message page into the growth tree.
    bool collectsIntoGrowthTree = false;
    // A tap on a message card's picture shows it full screen.
    bool pictureOpensViewer = true;

    static const PublicAccountLook& current() { return table().current(); }
    static const PublicAccountLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<PublicAccountLook>& table();
};

}  // namespace quv
