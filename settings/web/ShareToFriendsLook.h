#pragma once
// How the screen "分享给好友" (ShareToFriendsViewController) differs between
// editions: the application name of its captions, where its QR picture
// comes from, whether it asks for the share information (100720), its
// targets and bottom strip, what a share carries and what it counts. The
// screen reads its look, never the edition; an edition the table does not
// name gets the default look (two targets, a grey square, the default
// text with the download page).
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct ShareToFriendsLook {
    enum class Qr {
        None,       // the grey square
        SitePath,   // `qrPath` on the edition's web server
        ShareInfo,  // the share information's picture, once it has arrived
    };

    // "" leaves the captions without a name, as in the default editions.
    std::string appName;
    Qr qr = Qr::None;
    std::string qrPath;
    bool asksShareInfo = false;
    // Three targets (moments, friend, SMS) and the bottom strip; else two.
    bool threeTargets = false;
    // The text and address come from the share information (else the default
    // text with the name and the download page).
    bool shareInfoText = false;
    // The local picture shared with the text ("" for none).
    std::string sharePicture;
    // Each share downloads `qrPath` afresh, with today's date in its query,
    // and shares that picture.
    bool freshQrPicture = false;
    // The SMS carries the text alone (else the text, a blank and the address).
    bool smsTextAlone = false;
    // The moments and friend shares are counted as the user's behaviour.
    bool countsBehaviour = false;
    // A moments or friend share that succeeded reports its platform type.
    bool reportsSharePlatform = false;

    static const ShareToFriendsLook& current() { return table().current(); }
    static const ShareToFriendsLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<ShareToFriendsLook>& table();
};

}  // namespace quv
