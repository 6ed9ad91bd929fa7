/*
 * Builds the emoji label, the icon-text rows and the name-value rows directly, fills them, and
 * reads back their frames, texts and states. Tests that need only geometry or text are plain TESTs
 * on a free-standing view, while those that need pixels or taps use the Rows fixture for its
 * window, input and picture helpers. Expected frames are literal points for rows 320 wide, so a
 * deliberate layout change has to be matched here by hand. The follow-button tests set the edition
 * and the signed-in role before making a cell, because the button's look depends on both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelper.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/support/EditionRows.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/badges/NumberCircle.h"
#include "views/rows/IconTextCellLook.h"
#include "views/rows/TzIconTextCell.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::TableViewCellStyle;
using platform::ui::View;
using quv::QuvMLEmojiLabel;
using quv::TzIconTextCell;
using quv::TzIconTextCellModel;
using quv::test::near;

namespace {

class Rows : public quv::test::WidgetTest {};

// ---- The emoji label ----

TEST(EmojiLabel, FacesAsPicturesAndLinksUnlessTurnedOff) {
    QuvMLEmojiLabel label({0, 0, 300, 40});
    label.setFont(Font::system(14));
    label.setNumberOfLines(0);
    // One text holds each case: a known face code, an address ended by a space, a run of digits
    // directly after plain characters, and a code that has no picture.
    label.setText("看<f001>网址 http://a.cn/x 电话13812345678<f999>");
    auto elements = label.layoutElements(300);
    std::vector<std::string> faces, links, plain;
    for (const auto& e : elements) {
        if (e.kind == QuvMLEmojiLabel::Element::Kind::Face) {
            faces.push_back(e.text);
            EXPECT_EQ(e.frame.width(), e.frame.height());
        } else {
            (e.link ? links : plain).push_back(e.text);
        }
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"f001"}));
    EXPECT_EQ(links, (std::vector<std::string>{"http://a.cn/x", "13812345678"}));
    // A code of no face stays text.
    std::string joined;
    // Plain text may arrive in several elements, so the pieces are joined before the search; the
    // unknown code need not sit in one element of its own.
    for (const auto& text : plain) joined += text;
    EXPECT_NE(joined.find("<f999>"), std::string::npos);

    // The switch is thrown after the text was set, so the next layout has to honour it: the
    // address and the number are still there but no element may carry the link flag.
    label.setDisableThreeCommon(true);
    for (const auto& e : label.layoutElements(300)) EXPECT_FALSE(e.link) << e.text;
}

TEST(EmojiLabel, WrapsWithLineSpacingWithinTheLineLimit) {
    QuvMLEmojiLabel label({0, 0, 60, 200});
    label.setFont(Font::system(14));
    label.setNumberOfLines(0);
    label.setText("一二三四五六七八九十<f000>");
    const double line = Font::system(14).lineHeight();
    // Gives the distinct line tops. A top is added only when it differs from the last one, so
    // several elements on one line count once; this relies on the elements coming line by line.
    // The layout is computed anew on each call, which lets the same lambda check every later
    // setting.
    auto tops = [&] {
        std::vector<double> out;
        for (const auto& e : label.layoutElements(60)) {
            if (out.empty() || out.back() != e.frame.y()) out.push_back(e.frame.y());
        }
        return out;
    };
    // With a limit of 0 the text takes as many lines as it needs, here three at a width of 60.
    EXPECT_EQ(tops(), (std::vector<double>{0, line, 2 * line}));
    // Spacing adds to the distance between tops, so the third line moves down by twice the
    // spacing, 8 points.
    label.setLineSpacing(4);
    EXPECT_EQ(tops(), (std::vector<double>{0, line + 4, 2 * (line + 4)}));
    label.setNumberOfLines(2);
    EXPECT_EQ(tops().size(), 2u);
    // Spacing counts only between lines: two lines have one gap, hence 2 * line + 4 and not 2 *
    // line + 8.
    EXPECT_DOUBLE_EQ(label.sizeThatFits({60, 0}).height, 2 * line + 4);
}

// ---- Icon-text rows ----

TEST(IconTextRow, LaysOutForItsHeight) {
    // The third argument is the row height, and several positions follow from it. At 70 the
    // 40-point icon is centred at (70 - 40) / 2 = 15, the 15-point arrow at (70 - 15) / 2 = 27.5,
    // and the bottom line sits at 70 - 1 = 69. The fourth argument asks for that line; a cell made
    // without it has a null lineView().
    TzIconTextCell cell(TableViewCellStyle::Default, "row", 70, true);
    EXPECT_EQ(cell.iconImgView()->frame(), (Rect{10, 15, 40, 40}));
    EXPECT_EQ(cell.numberView()->frame(), (Rect{35, 7, 24, 24}));
    EXPECT_EQ(cell.flagImgView()->frame(), (Rect{42, 17, 8, 8}));
    EXPECT_EQ(cell.arrowImgView()->frame(), (Rect{295, 27.5, 15, 15}));
    EXPECT_EQ(cell.timeLabel()->frame(), (Rect{165, 16, 120, 20}));
    EXPECT_EQ(cell.timeLabel()->font(), Font::boldSystem(11));
    // The title ends where the time begins: 60 + 105 = 165.
    EXPECT_EQ(cell.titleLabel()->frame(), (Rect{60, 15, 105, 20}));
    EXPECT_EQ(cell.subTitleLabel()->frame(), (Rect{60, 40, 230, 25}));
    EXPECT_TRUE(cell.subTitleLabel()->disableThreeCommon());
    EXPECT_FALSE(cell.subTitleLabel()->isUserInteractionEnabled());
    ASSERT_NE(cell.lineView(), nullptr);
    EXPECT_EQ(cell.lineView()->frame(), (Rect{10, 69, 300, 1}));
    EXPECT_EQ(TzIconTextCell(TableViewCellStyle::Default, "row", 60).lineView(), nullptr);

    quv::TzIconTextCell2 two(TableViewCellStyle::Default, "row2", 60);
    EXPECT_EQ(two.numberCircle()->frame(), (Rect{35, 5, 24, 24}));
    EXPECT_EQ(two.titleLabel()->frame(), (Rect{60, 10, 140, 20}));
    EXPECT_EQ(two.timeLabel()->frame(), (Rect{190, 11, 110, 20}));
    EXPECT_EQ(two.subTitleLabel()->frame(), (Rect{60, 35, 246, 20}));
    EXPECT_EQ(two.iconImgView()->image(), nullptr);

    // This cell takes no height and comes out 44 high, so the 30-point icon is centred at 7 and
    // the arrow at 14.5. Unlike the fresh TzIconTextCell2 above, it has an icon image from the
    // start.
    quv::TzIconLabelCell small(TableViewCellStyle::Default, "small");
    EXPECT_EQ(small.frame().height(), 44);
    EXPECT_EQ(small.iconImgView()->frame(), (Rect{13, 7, 30, 30}));
    EXPECT_EQ(small.titleLabel()->frame(), (Rect{53, 7, 200, 20}));
    EXPECT_EQ(small.subTitleLabel()->frame(), (Rect{53, 32, 200, 12}));
    EXPECT_EQ(small.arrowImgView()->frame(), (Rect{295, 14.5, 15, 15}));
    EXPECT_NE(small.iconImgView()->image(), nullptr);
}

TEST_F(Rows, FillsFromItsModelWithFlagDotOrBadge) {
    quv::test::TestBackend backend;
    backend.serveFile("/head.png", quv::test::solidImage({80, 80}, Color::green())->pngData());
    auto cell = View::make<TzIconTextCell>(TableViewCellStyle::Default, "row", 70);
    cell->setFrame({0, 100, 320, 70});
    window->addSubview(cell);

    // The flag wins over the count: with both set, only the dot shows and the badge stays hidden.
    // The badge needs a count above zero and no flag. One cell goes through all the cases, so the
    // third also proves that the badge shown by the second is taken away again.
    struct Case {
        bool flag;
        int64_t count;
        bool flagShown, badgeShown;
    } cases[] = {{.flag = false, .count = 0, .flagShown = false, .badgeShown = false},
                 {.flag = false, .count = 3, .flagShown = false, .badgeShown = true},
                 {.flag = true, .count = 3, .flagShown = true, .badgeShown = false},
                 {.flag = true, .count = 0, .flagShown = true, .badgeShown = false}};
    for (const auto& c : cases) {
        auto model = std::make_shared<TzIconTextCellModel>();
        model->isIconFlag = c.flag;
        model->count = c.count;
        model->titleText = "张老师";
        model->subTitleText = "好的<f001>";
        model->timeText = "昨天 10:20";
        cell->setModel(model);
        EXPECT_EQ(!cell->flagImgView()->isHidden(), c.flagShown) << c.flag << " " << c.count;
        EXPECT_EQ(!cell->numberView()->isHidden(), c.badgeShown) << c.flag << " " << c.count;
        if (c.badgeShown) {
            EXPECT_EQ(cell->numberView()->number(), c.count);
        }
    }
    EXPECT_EQ(cell->titleLabel()->text(), "张老师");
    EXPECT_EQ(cell->timeLabel()->text(), "昨天 10:20");
    // No address and no placeholder: the "person_chat" circle stays.
    auto placeholder = cell->iconImgView()->image();
    ASSERT_NE(placeholder, nullptr);
    // A transparent corner pixel tells the round picture from a square one.
    EXPECT_EQ(placeholder->pixel(0, 0).a, 0);
    // The subtitle shows its face as a picture.
    auto shot = shoot("icon-text-row");
    // The subtitle's frame is relative to the row, which sits 100 points down the window, so it is
    // shifted before it is used on the screen picture.
    const Rect subtitle = cell->subTitleLabel()->frame().offsetBy(0, 100);
    // A wide tolerance of 0.25 and a low bar of 20 pixels are enough to tell a drawn face from
    // text, without pinning down the exact picture.
    EXPECT_GT(ink(*shot, subtitle, Color::withRGB255(255, 200, 40), 0.25), 20);

    // Another kind of value leaves the row as it is.
    auto kept = cell->model();
    cell->setModel(nullptr);
    EXPECT_EQ(cell->model(), kept);

    // A remote icon replaces the given placeholder.
    auto remote = std::make_shared<TzIconTextCellModel>(*kept);
    remote->iconUrl = backend.baseUrl() + "/head.png";
    remote->placeImage = quv::test::solidImage({10, 10}, Color::blue());
    cell->setModel(remote);
    // Read before any waiting, so the placeholder has to be in place as soon as setModel returns;
    // the green picture from the test server may come only later.
    EXPECT_TRUE(near(middle(*cell->iconImgView()->image()), Color::blue()));
    ASSERT_TRUE(WAIT_FOR(near(middle(*cell->iconImgView()->image()), Color::green())));
}

// Counts the taps that reach the delegate. The tests keep their own pointer to it, so the count
// can be read after the tap.
struct FollowLog : quv::TzIconTextCellDelegate {
    int taps = 0;
    void rightButtonActionWithSelf(TzIconTextCell&) override { ++taps; }
};

TEST_F(Rows, FollowButtonByEditionAndRole) {
    // The plain button appears only for the first edition with role type 1. Changing either the
    // role (second case) or the edition (third case) brings the follow button.
    struct Case {
        const char* edition;
        int64_t roleType;
        bool followButton;
    } cases[] = {{.edition = "QuvSorvik", .roleType = 1, .followButton = false},
                 {.edition = "QuvSorvik", .roleType = 2, .followButton = true},
                 {.edition = "QuvTarsel", .roleType = 1, .followButton = true}};
    for (const auto& c : cases) {
        platform::Bundle::main().overrideInfo("CFBundleName", std::string(c.edition));
        quv::test::signInTestRole();
        quv::QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](quv::RoleModel& r) { r.roleType = c.roleType; });
        auto cell = View::make<TzIconTextCell>(TableViewCellStyle::Default, "row", 60);
        auto log = std::make_shared<FollowLog>();
        cell->delegate = log;
        window->addSubview(cell);
        auto button = cell->rightButton();
        EXPECT_EQ(cell->rightButton(), button);  // made once
        if (c.followButton) {
            EXPECT_EQ(button->frame(), (Rect{250, 23, 60, 25})) << c.edition;
            EXPECT_EQ(button->currentTitle(), "关 注");
            button->setSelected(true);
            EXPECT_EQ(button->currentTitle(), "取消关注");
            EXPECT_EQ(button->layer().cornerRadius(), 4);
        } else {
            EXPECT_EQ(button->frame(), (Rect{230, 0, 80, 60})) << c.edition;
            EXPECT_EQ(button->currentTitle(), "");
        }
        // No picture is taken here, so shoot() doesn't lay out the window; it has to be done
        // before the tap looks for the button.
        window->layoutIfNeeded();
        // The tap has to succeed for the plain button as well, so that its expected count of 0
        // can't come from a tap that missed.
        ASSERT_TRUE(input.tap(*button)) << c.edition << " " << c.roleType << " "
                                        << cell->contentView()->frame().width();
        EXPECT_EQ(log->taps, c.followButton ? 1 : 0) << c.edition << " " << c.roleType;
        // The separator follows the button's left edge, 230 or 250, and leaves 5 points free above
        // and below in a row of 60.
        EXPECT_EQ(cell->rightSeparatorLine()->frame(), (Rect{button->frame().x(), 5, 1, 50}));
        EXPECT_EQ(cell->bottomSeparatorLine()->frame(), (Rect{0, 59, 320, 1}));
        // The window is shared by all cases; a row left in it would remain beside or under the
        // next one.
        cell->removeFromSuperview();
    }
}

// Each row of the cell's look on its edition, for a teacher and a parent:
// the follow button or the plain one, and whether a tap reaches the delegate.
TEST_F(Rows, EveryIconTextCellLookShowsOnItsEditionsRow) {
    // The expectations come from the look table itself, so the test follows the table's rows
    // without a second list to maintain. Role type 1 is the teacher, and only that role can get
    // the plain button, when the row says so; role type 2 gets the follow button on every row.
    for (const auto& [edition, row] : quv::test::editionRows(quv::IconTextCellLook::table())) {
        for (const int64_t roleType : {int64_t{1}, int64_t{2}}) {
            SCOPED_TRACE(edition + " " + std::to_string(roleType));
            platform::Bundle::main().overrideInfo("CFBundleName", edition);
            quv::test::signInTestRole();
            quv::QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](quv::RoleModel& r) { r.roleType = roleType; });
            const bool plain = row->teacherPlainButton && roleType == 1;
            auto cell = View::make<TzIconTextCell>(TableViewCellStyle::Default, "row", 60);
            auto log = std::make_shared<FollowLog>();
            cell->delegate = log;
            window->addSubview(cell);
            auto button = cell->rightButton();
            EXPECT_EQ(button->frame(), plain ? Rect(230, 0, 80, 60) : Rect(250, 23, 60, 25));
            EXPECT_EQ(button->currentTitle(), plain ? "" : "关 注");
            window->layoutIfNeeded();
            ASSERT_TRUE(input.tap(*button));
            EXPECT_EQ(log->taps, plain ? 0 : 1);
            cell->removeFromSuperview();
        }
    }
}

TEST(IconTextRow, TimeBehindTheTitleOrTitleBeforeTheTime) {
    TzIconTextCell cell(TableViewCellStyle::Default, "row", 60);
    cell.titleLabel()->setText("三年级二班");
    cell.timeLabel()->setText("(42)");
    // Called after both texts are set, since the time is placed from the title's right edge. It
    // also takes over the title's font and left alignment, so the two read as one line.
    cell.updateTimeLabelAfterTitlePosition();
    EXPECT_DOUBLE_EQ(cell.timeLabel()->frame().x(), cell.titleLabel()->frame().maxX() + 5);
    EXPECT_EQ(cell.timeLabel()->font(), cell.titleLabel()->font());
    EXPECT_EQ(cell.timeLabel()->textAlignment(), platform::ui::TextAlignment::Left);

    TzIconTextCell other(TableViewCellStyle::Default, "row", 60);
    other.timeLabel()->setText("2026-01-01");
    other.updateLabelTitleWidthAfterTimeSet();
    // The other way round: the time is fixed first, ending 10 points before the arrow at 295, and
    // the title then gets what is left, ending 10 points before the time.
    EXPECT_DOUBLE_EQ(other.timeLabel()->frame().maxX(), 295 - 10);
    EXPECT_DOUBLE_EQ(other.titleLabel()->frame().maxX(), other.timeLabel()->frame().x() - 10);
}

TEST(IconTextRowExt, TitleCutToLeaveRoomForTheExtraTextAndTime) {
    // The short title fits and keeps its measured width; the long one doesn't and has to give way,
    // while the extra text and the time stay whole.
    for (const std::string title : {"短", "一个非常非常非常非常非常非常长的群组名称"}) {
        quv::TzIconTextCellExt cell(TableViewCellStyle::Default, "ext", 60);
        auto model = std::make_shared<quv::TzIconTextCellModelExt>();
        model->titleText = title;
        model->attacthTitle = "(12人)";
        model->timeText = "10:20";
        cell.setIconTextCellModelExt(model);
        EXPECT_EQ(cell.iconTextCellModelExt(), model);
        const Rect t = cell.titleLabel()->frame(), a = cell.attachTitleLabel()->frame(),
                   time = cell.timeLabel()->frame();
        EXPECT_DOUBLE_EQ(a.x(), t.maxX() + 5) << title;
        EXPECT_DOUBLE_EQ(time.maxX(), 320 - 15) << title;
        const double textWidth = quv::BaseHelper::sizeOfString(title, cell.titleLabel()->font()).width;
        const double timeText = quv::BaseHelper::sizeOfString("10:20", cell.timeLabel()->font()).width;
        if (title == "短") {
            EXPECT_DOUBLE_EQ(t.width(), textWidth);
        } else {
            EXPECT_LT(t.width(), textWidth);
            // 5 between title and extra text, 5 between extra text and the time text.
            EXPECT_NEAR(a.maxX() + 5, 320 - 15 - timeText, 1e-9);
        }
    }
}

// ---- Name-value rows ----

TEST(NameValueRows, TableRowPlacesNameAndValue) {
    quv::TzNameValueCell cell(TableViewCellStyle::Default, "nv");
    EXPECT_EQ(cell.leftLabel()->frame(), (Rect{15, 0, 90, 44}));
    EXPECT_EQ(cell.rightLabel()->frame(), (Rect{105, 0, 185, 44}));
    EXPECT_EQ(cell.arrowImgView()->frame(), (Rect{295, 14.5, 15, 15}));
    cell.setNameValModel(quv::TzNameValueModel::createModelWithModelId("1", "学校", "实验小学"));
    EXPECT_EQ(cell.leftLabel()->text(), "学校");
    EXPECT_EQ(cell.rightLabel()->text(), "实验小学");
    // Setting a model also resizes the value: its right edge moves from 105 + 185 = 290 to 285, 10
    // points before the arrow.
    EXPECT_EQ(cell.rightLabel()->frame().maxX(), 295 - 10);
    // An empty value has to clear the text of the earlier model, as happens when a row is used
    // again.
    cell.setNameValModel(quv::TzNameValueModel::createModelWithModelId("2", "班级", ""));
    EXPECT_EQ(cell.rightLabel()->text(), "");
    EXPECT_EQ(cell.leftLabel()->text(), "班级");
}

TEST(NameValueRows, FormRowsNarrowTheirValueForAVisibleArrow) {
    quv::TzNameValueView field({0, 0, 320, 44}, {90, 44});
    EXPECT_EQ(field.textLabel()->frame(), (Rect{0, 0, 90, 44}));
    // The value gets the width left after the name and 35 points on the right: 320 - 90 - 35 =
    // 195. The label form below follows the same sum, 320 - 100 - 35 = 185.
    EXPECT_EQ(field.valueTextField()->frame(), (Rect{90, 0, 195, 44}));
    EXPECT_EQ(field.valueTextField()->clearButtonMode(), platform::ui::ViewMode::WhileEditing);
    EXPECT_TRUE(field.arrowImageView()->isHidden());
    EXPECT_EQ(field.arrowImageView()->frame(), (Rect{290, 12, 20, 20}));
    EXPECT_EQ(field.lineView()->frame(), (Rect{0, 43, 320, 1}));
    // Showing the existing arrow doesn't lay out the value again; only setArrowImageView with a
    // visible view narrows it, from 195 to 160.
    field.arrowImageView()->setHidden(false);
    EXPECT_EQ(field.valueTextField()->frame().width(), 195);
    auto visible = View::make<platform::ui::ImageView>(Rect{290, 12, 20, 20});
    field.setArrowImageView(visible);
    EXPECT_EQ(field.valueTextField()->frame().width(), 160);
    EXPECT_EQ(field.arrowImageView(), visible);
    EXPECT_EQ(visible->superview(), &field);
    auto hidden = View::make<platform::ui::ImageView>();
    hidden->setHidden(true);
    // A hidden arrow doesn't narrow the value, but it doesn't widen it again either: the 160 from
    // the visible one stays.
    field.setArrowImageView(hidden);
    EXPECT_EQ(field.valueTextField()->frame().width(), 160);

    quv::TzNameLabelView label({0, 0, 320, 60}, {100, 60});
    EXPECT_EQ(label.valueLabel()->frame(), (Rect{100, 0, 185, 60}));
    EXPECT_EQ(label.valueLabel()->numberOfLines(), 0);
}

}  // namespace
