#pragma once
// How the personal centre (PersonalCenterViewController) differs between
// editions: its background, the class QR-code
// button, the marks on its rows, and what some rows open. The panel reads
// its look, never the edition.
#include <string>

#include "data/Edition.h"

namespace quv {

struct PersonalCenterLook {
    // Who gets the class QR-code button in the header.
    enum class QrCode { Never, HeadTeacherOrParent, Parent };
    // What "在线客服--" opens.
    enum class OnlineService { ForumPage, SuggestionPage, ServiceListPage, LocalPage };

    // The picture "left_menu_bg_640_1136" (soft rings and a shade) behind
    // the panel, over the edition's theme colour, as its bars have it;
    // otherwise the side-menu colour of the theme.
    bool backgroundPicture = false;
    QrCode qrCode = QrCode::Never;
    // The row icons of "分享给好友" and "我的订购" tinted white (their pictures are drawn grey for light bars).
    bool tintsShareAndOrderIcons = false;
    // The red dot on "教师问卷" for new questionnaires and "Center_New" on
    // "会员中心"; the panel follows "cn.nerbo.quv.newQuestionnaires".
    bool questionnaireMarks = false;
    // The red dot on "资料审核" while information changes wait for review,
    // asked on every appearance.
    bool auditMark = false;

    // Rows that open before the login gate, signed in or not: "设置" and
    // "会员中心" from the key window.
    bool opensSettingsSignedOut = false;
    // Signed out, "业务开通" and "在线客服--" open their pages without the gate.
    bool servicePagesSignedOut = false;
    // "分享给好友" gives the bar buttons a white tint first.
    bool whiteBarButtonsForSharing = false;
    OnlineService onlineService = OnlineService::ForumPage;
    // The scanner "扫一扫" opens.
    std::string scanner = "QRCodeViewController";
    // "业务协办" and "班圈管理" open titled with the row.
    bool titlesBusinessList = false;
    // "业务开通" opens the carrier's page, "我的订购" the opened services,
    // "已订购" and "客户服务" open at all, and a refused level offers the
    // carrier's page.
    bool carrierPages = false;
    // "资料审核" opens the review.
    bool opensAudit = false;
    // The third stage of a row tap: "积分中心" by role, "业务办理" and "客服咨询".
    bool serviceRows = false;
    // A parent's own profile opens editable.
    bool parentEditsProfile = false;
    // The profile opens only for users whose level allows the campus.
    bool profileLevelCheck = false;

    static const PersonalCenterLook& current() { return table().current(); }
    static const PersonalCenterLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<PersonalCenterLook>& table();
};

}  // namespace quv
