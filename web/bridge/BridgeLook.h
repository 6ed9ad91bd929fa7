#pragma once
// How the page bridge's commands differ between editions. The commands read
// this look, never the edition; an edition the table does not name gets the
// default look.
#include <cstdint>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct BridgeLook {
    // The upload kind of the pictures a picture command sends.
    uint64_t pictureUploadType = 2;
    // The user-information command answers only a signed-in user; anyone
    // else gets the login window and no answer.
    bool userInfoNeedsSignIn = false;

    static const BridgeLook& current() { return table().current(); }
    static const BridgeLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BridgeLook>& table() {
        static const EditionTable<BridgeLook> looks({
            {edition::kSorvik, {.pictureUploadType = 7}},
            {edition::kTarsel, {.userInfoNeedsSignIn = true}},
            {edition::kPomra, {.userInfoNeedsSignIn = true}},
        });
        return looks;
    }
};

}  // namespace quv
