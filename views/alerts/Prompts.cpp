/*
 * Builds, lays out, draws and animates several small prompt widgets that do not depend on each
 * other. The question helper and the top banner are shared instances, so each new use overwrites
 * the text or callback of the one before. Adding the banner to a view is what starts its slide-in,
 * and a delayed call takes it away again. The bubble keeps its remaining hints in a list whose
 * first entry is the one on display; each click drops that entry and refits the bubble until the
 * list runs out.
 */
#include "views/alerts/Prompts.h"

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Point;
using platform::ui::Rect;

namespace quv {

// ---- TzPromotion ----

std::shared_ptr<TzPromotion> TzPromotion::sharedTzPromotion() {
    static platform::SharedSlot<TzPromotion> slot;
    return slot.get();
}

void TzPromotion::alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                 std::function<void()> confirmBlock) {
    confirm_ = std::move(confirmBlock);
    auto alert = platform::ui::View::make<platform::ui::AlertView>(
        title, message, shared_from_this(), std::string("取消"), std::vector<std::string>{"确定"});
    alert->show();
}

void TzPromotion::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex) {
    if (buttonIndex == 1 && confirm_) {
        // Index 1 is "确定", the one button besides cancel. The callback runs from a copy because it
        // may ask another question, which replaces confirm_ while the old function is still
        // executing.
        auto confirm = confirm_;
        confirm();
    }
}

// ---- TopWarningView ----

namespace {
// Holds a pointer that starts out null, so banner() returns null until showTopWithVC has run for
// the first time.
struct BannerSlot {
    std::shared_ptr<TopWarningView> banner;
};
BannerSlot& bannerSlot() {
    static platform::SharedSlot<BannerSlot> slot;
    return *slot.get();
}
}  // namespace

TopWarningView::TopWarningView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withWhite(0, 0.7));
    setAutoresizingMask(platform::ui::FlexibleWidth);
    icon_ = View::make<platform::ui::ImageView>(Rect{});
    addSubview(icon_);
    label_ = View::make<platform::ui::Label>();
    label_->setBackgroundColor(Color::clear());
    label_->setTextColor(Color::white());
    label_->setFont(Font::system(15));
    label_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    label_->setAutoresizingMask(platform::ui::FlexibleWidth);
    addSubview(label_);
}

std::shared_ptr<TopWarningView> TopWarningView::banner() {
    return bannerSlot().banner;
}

void TopWarningView::showTopWithVC(platform::ui::ViewController& vc, const std::string& message, bool isSucceed) {
    auto host = vc.view();
    auto& slot = bannerSlot();
    if (!slot.banner) slot.banner = View::make<TopWarningView>(Rect{0, 0, host->frame().width(), 44});
    auto banner = slot.banner;
    // The shared banner may have been made for a host of another width, so its frame is set afresh
    // on each showing.
    banner->setFrame({0, 0, host->bounds().width(), 44});
    banner->setWarningText(message);
    banner->icon_->setImage(BaseHelperTheme::themeImageWithImageName(isSucceed ? "succeed_icon" : "failure_icon"));
    banner->setNeedsLayout();
    // This triggers willMoveToSuperview, which plays the slide-in, so frame, text and icon have to
    // be set before it.
    host->addSubview(banner);
    // The stay is counted from here and includes the slide-in: of the 1000 ms, 250 go to sliding
    // and about 750 to resting.
    platform::performAfterDelay(
        kStay, platform::weak::method(std::weak_ptr<TopWarningView>(banner), &TopWarningView::slideAway));
}

void TopWarningView::setWarningText(const std::string& text) {
    warningText_ = text;
    label_->setText(text);
    setNeedsLayout();
}

// Centres icon, a 10-point gap and text as one group. With a width of 320, a 20-point icon and a
// text 100 wide, the icon starts at (320 - 130) / 2 = 95 and the text at 125, leaving 95 points on
// either side. Without an image the icon shrinks to nothing but the gap stays, so the text sits 5
// points right of centre.
void TopWarningView::layoutSubviews() {
    const double W = bounds().width(), H = bounds().height();
    platform::ui::Size text = BaseHelperText::getSizeWithString(warningText_, label_->font(), W * 0.9, 20,
                                                                platform::ui::LineBreakMode::TruncateTail);
    // Rounds up so that a fractional measurement does not leave the label slightly too small for
    // its text.
    text = {std::ceil(text.width), std::ceil(text.height)};
    const double s = icon_->image() ? 20 : 0;
    icon_->setFrame({(W - (text.width + s + 10)) / 2, (H - s) / 2, s, s});
    label_->setFrame({icon_->frame().maxX() + 10, (H - text.height) / 2, text.width, text.height});
}

void TopWarningView::willMoveToSuperview(View* newSuperview) {
    // A null superview means the banner is being removed, and then there is nothing to slide in.
    if (!newSuperview) return;
    View::performWithoutAnimation([this] {
        // The banner is reused and slideAway() leaves it at alpha 0.3, so the alpha is restored
        // here before each slide-in.
        setAlpha(0.7);
        Rect f = frame();
        setFrame({f.x(), -f.height(), f.width(), f.height()});
    });
    View::animate(kSlideDuration, [this] {
        Rect f = frame();
        setFrame({f.x(), 0, f.width(), f.height()});
    });
}

void TopWarningView::slideAway() {
    // Does nothing when the banner has already left its host by the time the delayed call arrives.
    if (!superview()) return;
    auto self = sharedView();
    View::animate(
        kSlideDuration,
        [this] {
            Rect f = frame();
            setFrame({f.x(), f.y() - f.height(), f.width(), f.height()});
            setAlpha(0.3);
        },
        [self](bool) { self->removeFromSuperview(); });
}

// ---- TipsImageView ----

TipsImageView::TipsImageView(const Rect& frame) : ImageView(frame) {
    setBackgroundColor(Color::clear());
}

TipsImageView::TipsImageView(const Rect& frame, const std::string& loadImageName, const std::string& imageBundle)
    : TipsImageView(frame) {
    setImage(BaseHelperTheme::imageFromBundle(imageBundle, loadImageName));
}

std::shared_ptr<platform::ui::Label> TipsImageView::tipsLabel() {
    // Made on first use, with a frame taken from the bounds at that moment and not recomputed
    // later, so the view should have its size by then. In a view 200 high the caption covers 130
    // to 190.
    if (!tipsLabel_) {
        const Rect b = bounds();
        tipsLabel_ = View::make<platform::ui::Label>(Rect{0, b.height() - 70, b.width(), 60});
        tipsLabel_->setBackgroundColor(Color::clear());
        tipsLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        tipsLabel_->setTextColor(Color::lightGray());
        tipsLabel_->setFont(Font::system(18));
        tipsLabel_->setNumberOfLines(0);
    }
    return tipsLabel_;
}

void TipsImageView::setTipsText(const std::string& text) {
    tipsText_ = text;
    tipsLabel()->setText(text);
    setNeedsDisplay();
}

void TipsImageView::layoutSubviews() {
    ImageView::layoutSubviews();
    auto label = tipsLabel();
    // The caption joins the view at layout time, not when its text is set; the check keeps later
    // layouts from adding it again.
    if (label->superview() != this) addSubview(label);
}

// ---- QuvBubbleView ----

namespace {
const Color kBubbleGrey = Color::withRGBA(0.596, 0.596, 0.6);
}  // namespace

std::shared_ptr<QuvBubbleView> QuvBubbleView::initWithDataArray(const std::vector<BubbleHint>& hints) {
    if (hints.empty()) return nullptr;
    auto bubble = View::make<QuvBubbleView>(hints.front().frame, hints.front().content);
    // The constructor knows only the first hint's text, so the whole list, first hint included, is
    // stored afterwards. click() relies on the front entry being the one shown.
    bubble->hints_ = hints;
    return bubble;
}

QuvBubbleView::QuvBubbleView(const Rect& frame, const std::string& content) : content_(content) {
    label_ = View::make<platform::ui::Label>();
    label_->setTextColor(Color::white());
    label_->setFont(Font::system(14));
    label_->setNumberOfLines(0);
    label_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    label_->setBackgroundColor(Color::clear());
    addSubview(label_);
    // Must follow the creation of label_, which it positions and fills. Only the origin of the
    // given frame counts; the size comes from the text.
    initDefaultFrame(frame.origin);
    setBackgroundColor(Color::clear());
    setContentMode(platform::ui::ContentMode::Redraw);
}

// Font size 14 and width 190 have to match what the constructor and initDefaultFrame give the
// label, or the text will not fit the computed height.
double QuvBubbleView::getHeightWithContent(const std::string& content) {
    return std::ceil(
        BaseHelperText::getSizeWithString(content, Font::system(14), 190, 0, platform::ui::LineBreakMode::WordWrap)
            .height);
}

// Fits the bubble around the text and flips it left or up when it would run over. On a 320 by 568
// screen with a 20-point status bar the lower limit is 548 - 93 = 455; a text 34 high at (200,
// 400) would end at 464, so y becomes 336 and, as 200 + 200 passes 320, x becomes 0.
void QuvBubbleView::initDefaultFrame(Point origin) {
    const double t = getHeightWithContent(content_);
    const Rect screen = platform::ui::Screen::main().bounds;
    double x = origin.x, y = origin.y;
    pointerRight_ = x + kWidth > screen.width();
    if (pointerRight_) x -= kWidth;
    const double applicationHeight = screen.height() - platform::ui::Application::shared()->statusBarHeight();
    pointerBottom_ = t + 30 + y > applicationHeight - 44 - 49;
    if (pointerBottom_) y -= t + 30;
    setFrame({x, y, kWidth, t + 30});
    // The 30 extra points are shared out around the pointer: 18 above and 12 below the text when
    // it is on top, 10 and 20 when it is at the bottom.
    label_->setFrame({10, pointerBottom_ ? 10.0 : 18.0, 190, t});
    label_->setText(content_);
    setNeedsDisplay();
}

void QuvBubbleView::showInView(platform::ui::View& view, bool showBg) {
    // Without showBg, or without a key window, no button is made and the caller has to step the
    // bubble on through click().
    if (hints_.empty()) return;
    if (showBg) addBgView();
    view.addSubview(sharedView());
}

void QuvBubbleView::addBgView() {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return;
    background_ = View::make<platform::ui::Button>(platform::ui::Screen::main().bounds);
    background_->setBackgroundColor(Color::clear());
    background_->layer().setOpacity(0.1);
    background_->addAction(platform::ui::TouchUpInside, weakly(&QuvBubbleView::click));
    key->addSubview(background_);
}

void QuvBubbleView::click() {
    // Keeps the bubble alive to the end of the method, since the finish block or the removal may
    // release its last other owner.
    auto keep = sharedView();
    if (hints_.size() > 1) {
        // The tail is copied into a new list before hints_ is overwritten. Three hints take two
        // clicks through here, and the third click finishes.
        updateFrameWithDataArray(std::vector<BubbleHint>(hints_.begin() + 1, hints_.end()));
        return;
    }
    // Bubble and button are hidden before the finish block runs, so whatever it shows does not
    // appear together with them.
    if (background_) background_->setHidden(true);
    setHidden(true);
    if (finishBlock) finishBlock();
    if (background_) background_->removeFromSuperview();
    removeFromSuperview();
    hints_.clear();
}

void QuvBubbleView::updateFrameWithDataArray(const std::vector<BubbleHint>& hints) {
    hints_ = hints;
    // An empty list leaves the current text on screen, but the next click() then finishes the
    // bubble.
    if (hints_.empty()) return;
    content_ = hints_.front().content;
    initDefaultFrame(hints_.front().frame.origin);
}

void QuvBubbleView::drawRect(cairo_t* cr, const Rect& rect) {
    // The 1-point inset keeps the outline inside the view. Coordinates start at 0 and use only the
    // size of rect, so it has to cover the whole view.
    const double m = 1, radius = 4 - m, w = rect.width(), h = rect.height();
    // Keeps the tip 30 points from the side nearest the hint's origin: at x = 30 normally, at 170
    // in a 200-point bubble that was moved left.
    const double tip = pointerRight_ ? w - 30 : 30;
    platform::ui::Path p;
    if (!pointerBottom_) {
        const double top = kPointerHeight - m, bottom = h - m;
        p.moveTo({m + 4, top});
        p.lineTo({tip - 8, top});
        p.lineTo({tip, 0});
        p.lineTo({tip + 8, top});
        p.addArcToPoint({w - m, top}, {w - m, bottom}, radius);
        p.addArcToPoint({w - m, bottom}, {m, bottom}, radius);
        p.addArcToPoint({m, bottom}, {m, top}, radius);
        // The last arc ends at x = 1 + 3 = 4, and close() joins it to the start at x = 5.
        p.addArcToPoint({m, top}, {w - m, top}, radius);
    } else {
        const double top = m, bottom = h - kPointerHeight - m;
        p.moveTo({m + 4, bottom});
        p.lineTo({tip - 8, bottom});
        p.lineTo({tip, h - m});
        p.lineTo({tip + 8, bottom});
        p.addArcToPoint({w - m, bottom}, {w - m, top}, radius);
        p.addArcToPoint({w - m, top}, {m, top}, radius);
        p.addArcToPoint({m, top}, {m, bottom}, radius);
        p.addArcToPoint({m, bottom}, {w - m, bottom}, radius);
    }
    p.close();
    p.lineWidth = 1;
    p.lineJoin = platform::ui::LineJoin::Round;
    p.fill(cr, kBubbleGrey);
    p.stroke(cr, kBubbleGrey);
}

// ---- CustomCircleView and TzAudioContainer ----

void CustomCircleView::drawRect(cairo_t* cr, const Rect& rect) {
    // Fills the whole rect, so the shape is a true circle only in a square view.
    platform::ui::draw::fillEllipse(cr, rect, circleColor.value_or(Color::lightGray()));
}

TzAudioContainer::TzAudioContainer(const Rect& frame, const std::vector<std::shared_ptr<AudioModel>>& clips, bool edit)
    : View(frame), canEdit(edit), clips_(clips) {
    setUserInteractionEnabled(true);
}

// Counts two clips to a row, each 130 points plus a single 10-point margin: 1 clip gives 140 by
// 140, 2 give 270 by 140, and 5 give 270 by 400. Dividing as double lets ceil turn 2.5 rows into
// 3.
platform::ui::Size TzAudioContainer::getContainerSizeWithCount(uint64_t count) {
    if (count == 0) return {0, 0};
    const double width = count <= 2 ? static_cast<double>(count) * 130 + 10 : 270;
    const double height = std::ceil(static_cast<double>(count) / 2) * 130 + 10;
    return {width, height};
}

}  // namespace quv
