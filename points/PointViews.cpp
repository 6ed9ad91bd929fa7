/*
 * Builds the head card, the row and the month headers, with frames computed mostly from the screen
 * width. In PointView, setPoint stores the goal in point and starts a repeating timer; its ticks
 * run updatePointLabel, which moves tempPoint towards the goal, writes it through showCount and
 * stops the timer on the tick after the two are equal. Both month headers get their labels from
 * buildMonthHeader, and PointSectionView can then be laid out again for a month that opens a year
 * or one that does not.
 */
#include "points/PointViews.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/PointsLook.h"
#include "points/PointsTexts.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

namespace {

double pointsScreenWidth() {
    return ui::Screen::main().bounds.width();
}

std::shared_ptr<ui::Label> pointsLabel(const Rect& frame, double fontSize, const Color& color,
                                       ui::TextAlignment alignment) {
    auto made = View::make<ui::Label>(frame);
    made->setFont(Font::system(fontSize));
    made->setTextColor(color);
    made->setTextAlignment(alignment);
    return made;
}

std::shared_ptr<ui::Button> cardButton(const Rect& frame, const std::string& title, std::shared_ptr<ui::Image> image,
                                       const Color& background) {
    auto button = View::make<ui::Button>(frame);
    button->setTitle(title);
    button->setImage(std::move(image));
    button->setTitleEdgeInsets({0, 10, 0, 0});
    button->titleLabel()->setFont(Font::system(15));
    button->setTitleColor(Color::withRGB255(0, 138, 69));
    button->setBackgroundColor(background);
    return button;
}

// The month pill and the points band both month headers show.
void buildMonthHeader(View& header, std::shared_ptr<ui::Label>& monthLabel, std::shared_ptr<ui::Label>& pointLabel) {
    // The pill is 70 wide, so starting 35 left of the middle centres it. It ends at y 40, the band
    // starts 16 lower at 56 and is 40 high, which adds up to 96, the kHeight of both headers;
    // change one and the others have to follow.
    const double w = pointsScreenWidth();
    header.setBackgroundColor(Color::withRGB255(241, 241, 241));
    monthLabel = pointsLabel(Rect(w / 2 - 35, 20, 70, 20), 13, Color::darkGray(), ui::TextAlignment::Center);
    monthLabel->layer().setCornerRadius(4);
    monthLabel->setClipsToBounds(true);
    monthLabel->setBackgroundColor(Color::withRGB255(220, 220, 220));
    pointLabel =
        pointsLabel(Rect(0, monthLabel->frame().maxY() + 16, w, 40), 15, Color::black(), ui::TextAlignment::Left);
    pointLabel->setBackgroundColor(Color::withRGB255(222, 231, 234));
    header.addSubview(monthLabel);
    header.addSubview(pointLabel);
}

// "  本月%@积分" with the points in the theme colour.
ui::AttributedString monthPoints(const std::string& points) {
    const std::string text = "  本月" + points + "积分";
    // The range starts at 4 because two spaces and 本月 come before the number, one UTF-16 unit
    // each; for "40" it is {4, 2}. A change to the leading text has to change the 4.
    return pointsText(text, {4, platform::text::utf16Length(points)}, Font::system(13),
                      BaseHelperTheme::currentThemeColor(), Font::system(13), Color::black());
}

}  // namespace

ui::AttributedString pointsText(const std::string& text, ui::Range range, const Font& font, const Color& color,
                                const Font& baseFont, const Color& baseColor) {
    ui::TextAttributes base;
    base.font = baseFont;
    base.color = baseColor;
    ui::AttributedString styled(text, base);
    ui::TextAttributes marked;
    marked.font = font;
    marked.color = color;
    styled.addAttributes(marked, range);
    return styled;
}

ui::AttributedString unitTail(const std::string& text, const Font& font, const Font& tailFont, const Color& color) {
    ui::TextAttributes base;
    base.font = font;
    base.color = color;
    ui::AttributedString styled(text, base);
    const size_t length = platform::text::utf16Length(text);
    // length is unsigned, so for a text of one unit length - 2 would wrap round; such a text keeps
    // a single font. For "40 积分" the length is 5 and the tail is {3, 2}.
    if (length >= 2) styled.addFont(tailFont, {length - 2, 2});
    return styled;
}

// ---- PointView ----------------------------------------------------------------------------

PointView::PointView() : View(Rect(0, 0, pointsScreenWidth(), PointsLook::current().headCardHeight)) {
    build();
}

// The frame is ignored: width comes from the screen and height from PointsLook, so the 168 that
// PointMainViewController passes has no effect.
PointView::PointView(const Rect&) : PointView() {}

PointView::~PointView() {
    if (timer) timer->invalidate();
}

void PointView::build() {
    const double w = pointsScreenWidth();
    setFrame(Rect(0, 0, w, PointsLook::current().headCardHeight));
    setBackgroundColor(Color::withRGB255(241, 241, 241));
    backView = View::make<View>(Rect(20, 20, w - 40, 148));
    backView->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    backView->layer().setCornerRadius(10);
    backView->setClipsToBounds(true);
    addSubview(backView);
    leftIcon = View::make<ui::ImageView>(Rect(0, 0, 65, 128));
    leftIcon->setImage(BaseHelperTheme::themeImageWithImageName("point_left_icon"));
    rightIcon = View::make<ui::ImageView>(Rect(w - 65, 0, 65, 128));
    rightIcon->setImage(BaseHelperTheme::themeImageWithImageName("point_right_icon"));
    addSubview(leftIcon);
    addSubview(rightIcon);

    const double bw = backView->frame().width();
    totoalLabel = pointsLabel(Rect(10, 10, 120, 30), 18, Color::white(), ui::TextAlignment::Left);
    totoalLabel->setText(PointsTexts::pointLeftText());
    alertLabel =
        pointsLabel(Rect(0, totoalLabel->frame().maxY() + 5, bw, 40), 38, Color::white(), ui::TextAlignment::Center);
    warningLabel = pointsLabel(Rect(10, alertLabel->frame().maxY() + 1, w - 40, 20), 10, Color::white(),
                               ui::TextAlignment::Center);
    convertBtn = cardButton(Rect(0, 108, bw / 2, 40), PointsTexts::pointExchangeButtonText(),
                            BaseHelperTheme::themeImageWithImageName("gift"), Color::withRGB255(0, 215, 123));
    convertRecordBtn =
        cardButton(Rect(bw / 2, 108, bw / 2, 40), kRecordTitle,
                   BaseHelperTheme::themeImageWithImageName("pointCoverRecord"), Color::withRGB255(248, 218, 82));
    for (const auto& child : std::initializer_list<std::shared_ptr<View>>{totoalLabel, alertLabel, warningLabel,
                                                                          convertBtn, convertRecordBtn}) {
        backView->addSubview(child);
    }
}

void PointView::showCount(uint64_t value) {
    alertLabel->setAttributedText(NSStringAttribute::attributedStringWithColor(
        std::to_string(value) + kUnit, Color::white(), alertLabel->font().pointSize, kUnit, Color::white(), 18));
}

void PointView::setPoint(uint64_t value) {
    point = value;
    tempPoint = 0;
    // Two running timers would both advance tempPoint, so the old one has to go before a new one
    // starts. A card that already shows a total keeps it until the first tick, 10 ms later, writes
    // the new count.
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
    if (value == 0) {
        showCount(0);
        return;
    }
    // A card that showed no count yet counts up from 0.
    if (alertLabel->text().empty()) showCount(0);
    timer = platform::Timer::scheduled(platform::Duration(kTickMillis), true, weakly(&PointView::updatePointLabel));
}

void PointView::updatePointLabel() {
    // Asking for 11 left before a step of 10 keeps the fast steps short of the goal. For 250, 24
    // ticks reach 240, ten more reach 250, and the next one stops the timer. These steps never
    // take tempPoint past point, so the unsigned subtraction does not wrap. A total of 100 takes
    // 100 ticks, 101 only 11.
    if (point >= kFastFrom && point - tempPoint >= kFastStep + 1) {
        tempPoint += kFastStep;
    } else if (tempPoint < point) {
        tempPoint += 1;
    } else {
        if (timer) timer->invalidate();
        timer.reset();
        return;
    }
    showCount(tempPoint);
}

// Call it once per card: the growth is measured against the warning line's built height of 20, not
// its current one, so another call would move the buttons again.
void PointView::showWarmTips(const std::string& tips) {
    const double width = backView->frame().width() - 2 * warningLabel->frame().x();
    warningLabel->setFont(Font::system(12));
    warningLabel->setText(tips);
    warningLabel->setNumberOfLines(0);
    warningLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
    warningLabel->setTextAlignment(ui::TextAlignment::Left);
    // Font, text, line count and wrapping are set first because the measured height depends on
    // them.
    const double height = warningLabel->sizeThatFits({width, 1000}).height;
    Rect tipsFrame = warningLabel->frame();
    tipsFrame.size = {width, height};
    warningLabel->setFrame(tipsFrame);
    // If the tips need 90, grow is 70: the buttons go from y 108 to 178, the card's height from
    // 148 to 218, and the outer view gains the same 70.
    const double grow = height - 20;
    for (const auto& button : {convertBtn, convertRecordBtn}) {
        Rect moved = button->frame();
        moved.origin.y += grow;
        button->setFrame(moved);
    }
    Rect card = backView->frame();
    card.size.height += grow;
    backView->setFrame(card);
    Rect own = frame();
    own.size.height += grow;
    setFrame(own);
}

// ---- Rows and headers -----------------------------------------------------------------------

PointTableViewCell::PointTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = pointsScreenWidth();
    const bool inset = PointsLook::current().rowLabelInset;
    leftLabel = pointsLabel(Rect(inset ? 12 : 0, 10, 170, 20), 13, Color::black(),
                            inset ? ui::TextAlignment::Left : ui::TextAlignment::Center);
    rightLabel = pointsLabel(Rect(w - 120, 10, 110, 20), 12, Color::black(), ui::TextAlignment::Center);
    contentView()->addSubview(leftLabel);
    contentView()->addSubview(rightLabel);
}

PointSectionHeader::PointSectionHeader(const std::string& month, const std::string& points)
    : View(Rect(0, 0, pointsScreenWidth(), kHeight)) {
    buildMonthHeader(*this, monthLabel, pointLabel);
    monthLabel->setText(month);
    pointLabel->setAttributedText(monthPoints(points));
}

PointSectionView::PointSectionView(const std::string& month, const std::string& points)
    : View(Rect(0, 0, pointsScreenWidth(), kHeight)) {
    buildMonthHeader(*this, monthLabel, pointLabel);
    monthLabel->setText(month);
    pointLabel->setAttributedText(monthPoints(points));
    // The band runs from 56 to 96 with its middle at 76; an arrow 20 high starting at 40 + 26 = 66
    // sits on that middle.
    rarrowButton = View::make<ui::Button>(Rect(frame().width() - 30, monthLabel->frame().maxY() + 26, 20, 20));
    rarrowButton->setUserInteractionEnabled(false);
    addSubview(rarrowButton);
    // Comes after rarrowButton is made, because it sets the button's image.
    setIsExpand(false);
}

void PointSectionView::setIsExpand(bool expand) {
    isExpand = expand;
    rarrowButton->setImage(BaseHelperTheme::themeImageWithImageName(expand ? "up_cicle_icon" : "down_cicle_icon"));
}

// Run it once on a freshly built header: it works from the frames the constructor set and adds its
// views without removing earlier ones. A null month is accepted and gets the short layout.
void PointSectionView::resetFrameForSorvikVersionWithModel(const std::shared_ptr<CentGoldBeanItemModel>& month) {
    model = month;
    const double w = frame().width();
    const bool opensYear = month && month->particularYearString;
    Rect own = frame();
    own.size.height = opensYear ? 70 : 40;
    setFrame(own);
    if (opensYear) {
        yearBand_ = View::make<View>(Rect(0, 0, w, 30));
        yearBand_->setBackgroundColor(Color::white());
        // At index 0 the band lies behind the labels; the month label's own grey is cleared below
        // so that the white shows through.
        insertSubview(yearBand_, 0);
        monthLabel->setFrame(Rect(10, 0, monthLabel->frame().width(), 30));
        monthLabel->setTextAlignment(ui::TextAlignment::Left);
        monthLabel->setBackgroundColor(Color::clear());
        // 39 rather than 40 leaves the last point of the 70 to the line: 30 + 39 = 69.
        pointLabel->setFrame(Rect(0, 30, w, 39));
        rarrowButton->setFrame(Rect(rarrowButton->frame().x(), 40, 20, 20));
    } else {
        // With no year to open, the pill is folded to height 0 and its clipping hides the text;
        // the points band moves up to fill the 40.
        monthLabel->setFrame(Rect(monthLabel->frame().x(), monthLabel->frame().y(), monthLabel->frame().width(), 0));
        pointLabel->setFrame(Rect(0, 0, w, pointLabel->frame().height()));
        rarrowButton->setFrame(Rect(rarrowButton->frame().x(), 10, 20, 20));
    }
    // Added last so that it is drawn over the band, which in the short layout reaches down to the
    // header's edge.
    bottomLine_ = View::make<View>(Rect(0, own.height() - 1, w, 1));
    bottomLine_->setBackgroundColor(Color::withRGB255(219, 222, 225));
    addSubview(bottomLine_);
}

}  // namespace quv
