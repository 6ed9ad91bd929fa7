/*
 * Holds one row per named edition for the share screen; a field that a row leaves out keeps the
 * struct's default. Some fields lean on others: Qr::SitePath needs a qrPath, while Qr::ShareInfo
 * and shareInfoText need asksShareInfo, because the picture, text and address come with that
 * reply.
 */
#include "settings/web/ShareToFriendsLook.h"

namespace quv {

const EditionTable<ShareToFriendsLook>& ShareToFriendsLook::table() {
    using Qr = ShareToFriendsLook::Qr;
    // Built on the first call and kept until the program ends. Designated initialisers must follow
    // the order in which the struct declares its fields, or the row does not compile.
    static const EditionTable<ShareToFriendsLook> looks({
        {edition::kKesmar,
         {.appName = "KesmarSelvane",
          .qr = Qr::SitePath,
          .qrPath = "/images/index/qrcode_uni.png",
          .freshQrPicture = true}},
        {edition::kWendaro,
         {.appName = "台州Maroset",
          .qr = Qr::SitePath,
          .qrPath = "/v2t/mh/images/parent_mobile/taizhou.png",
          .asksShareInfo = true,
          .threeTargets = true,
          .shareInfoText = true,
          .sharePicture = "120"}},
        {edition::kWendaroProvince,
         {.appName = "WendaroSelvane",
          .qr = Qr::SitePath,
          .qrPath = "/v2t/mh/images/mobile/qrcode.png",
          .asksShareInfo = true,
          .threeTargets = true,
          .shareInfoText = true,
          .sharePicture = "icon_js_120",
          .countsBehaviour = true}},
        {edition::kLunvar,
         {.appName = "LunvarCorvale",
          .qr = Qr::ShareInfo,
          .asksShareInfo = true,
          .threeTargets = true,
          .shareInfoText = true,
          .sharePicture = "120",
          .reportsSharePlatform = true}},
        {edition::kSorvik,
         {.appName = "SorvikTessivo",
          .qr = Qr::ShareInfo,
          .asksShareInfo = true,
          .threeTargets = true,
          .shareInfoText = true,
          .sharePicture = "Icon_120",
          .smsTextAlone = true}},
    });
    return looks;
}

}  // namespace quv
