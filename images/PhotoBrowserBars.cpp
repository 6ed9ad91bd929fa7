/*
 * Builds the caption bar, top bar, progress ring and loading overlay that surround a photo in the
 * browser. Accessors create a subview on the first call and return the same one afterwards, so the
 * build step and later setters share it in whatever order they run. The bars pass button taps to
 * weakly held delegates and do nothing when the delegate is gone. The loading overlay owns one
 * ring and one failure label and shows one in place of the other, while the ring redraws itself
 * from its stored progress.
 */
#include "images/PhotoBrowserBars.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextView.h"

namespace quv {

namespace ui = platform::ui;

namespace {

ui::Size barScreenSize() {
    return ui::Screen::main().bounds.size;
}

}  // namespace

// ---- Caption bar ------------------------------------------------------------

PhotoBottomContentView::PhotoBottomContentView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::black());
    // The layout is chosen before anything could ask for the edit layout.
    setAlpha(0.7);
    build(false);
}

PhotoBottomContentView::PhotoBottomContentView(const ui::Rect& frame, int64_t bottomContentType) : ui::View(frame) {
    build(bottomContentType != 0);
}

void PhotoBottomContentView::build(bool editLayout) {
    editLayout_ = editLayout;
    // Positions in this bar follow the screen's width, not the width of the frame it was given.
    const double w = barScreenSize().width;
    if (!editLayout) {
        addSubview(titleLabel());
        // countLabel() makes its label without a frame, so both layouts have to place it. On a
        // 375-point screen it runs from x = 295 to 370.
        countLabel()->setFrame({w - 80, 5, 75, 25});
        addSubview(countLabel());
        addSubview(declareTextView());
    } else {
        countLabel()->setFrame({w - 80, 5, 75, 25});
        addSubview(editButton());
        addSubview(titleLabel());
    }
}

std::shared_ptr<ui::Label> PhotoBottomContentView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = View::make<ui::Label>(ui::Rect{5, 5, barScreenSize().width - 90, 25});
        titleLabel_->setTextColor(ui::Color::white());
        titleLabel_->setFont(ui::Font::system(16));
    }
    return titleLabel_;
}

std::shared_ptr<ui::Label> PhotoBottomContentView::countLabel() {
    if (!countLabel_) {
        countLabel_ = View::make<ui::Label>();
        countLabel_->setTextColor(ui::Color::white());
        countLabel_->setTextAlignment(ui::TextAlignment::Center);
        countLabel_->setFont(ui::Font::system(17));
    }
    return countLabel_;
}

std::shared_ptr<ui::TextView> PhotoBottomContentView::declareTextView() {
    if (!declareTextView_) {
        // Asking for the title label creates it if needed. Its bottom edge at 5 + 25 = 30 puts the
        // text view at 35.
        const double top = titleLabel()->frame().maxY() + 5;
        declareTextView_ = View::make<ui::TextView>(ui::Rect{0, top, barScreenSize().width, 80});
        declareTextView_->setFont(ui::Font::system(14));
        declareTextView_->setBackgroundColor(ui::Color::clear());
        declareTextView_->setTextColor(ui::Color::white());
        declareTextView_->setEditable(false);
    }
    return declareTextView_;
}

std::shared_ptr<ui::Button> PhotoBottomContentView::editButton() {
    if (!editButton_) {
        editButton_ = View::make<ui::Button>(ui::Rect{barScreenSize().width - 30, 10, 20, 20});
        editButton_->setImage(ui::Image::named(kDeleteImage));
        editButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { editButtonAction(); });
    }
    return editButton_;
}

void PhotoBottomContentView::setPhotoToolBarDetailInfo(const std::string& description,
                                                       const std::string& promulgatorName, int64_t photoCount) {
    titleLabel()->setText(promulgatorName);
    // In the edit layout this creates the text view without adding it to the bar, so the
    // description is kept but not shown.
    declareTextView()->setText(description);
    currentPhotoCount_ = photoCount;
}

void PhotoBottomContentView::setCurrentPhotoIndex(uint64_t index) {
    // Kept as the 1-based position, because editButtonAction derives the delegate's index from it.
    currentPhotoIndex_ = index;
    char text[48];
    std::snprintf(text, sizeof text, "%lu/%ld", static_cast<unsigned long>(index),
                  static_cast<long>(currentPhotoCount_));
    countLabel()->setText(text);
}

void PhotoBottomContentView::editButtonAction() {
    // The stored position counts from 1 and the delegate from 0, so position 3 is reported as 2.
    // The cast comes before the subtraction, so the initial position 0 gives -1 and does not wrap
    // to a huge unsigned value.
    if (auto d = delegate.lock()) d->deleteCurrentPhotoWithPhotoIndex(static_cast<int64_t>(currentPhotoIndex_) - 1);
}

// ---- Top bar ----------------------------------------------------------------

PhotoBroswerNavigationView::PhotoBroswerNavigationView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::black());
    setAlpha(0.7);
    addSubview(backButton());
    addSubview(navigationTitleLabel());
}

std::shared_ptr<ui::Label> PhotoBroswerNavigationView::navigationTitleLabel() {
    if (!titleLabel_) {
        // 35 points stay free on each side, which clears the back button's right edge at 10 + 25 =
        // 35 and keeps the title centred in the bar.
        titleLabel_ = View::make<ui::Label>(ui::Rect{35, 20, bounds().width() - 70, 44});
        titleLabel_->setFont(ui::Font::system(18));
        titleLabel_->setBackgroundColor(ui::Color::clear());
        titleLabel_->setTextAlignment(ui::TextAlignment::Center);
        titleLabel_->setTextColor(ui::Color::white());
    }
    return titleLabel_;
}

std::shared_ptr<ui::Button> PhotoBroswerNavigationView::backButton() {
    if (!backButton_) {
        backButton_ = View::make<ui::Button>(ui::Rect{10, 9, 25, 25});
        backButton_->setImage(ui::Image::named(kBackImage), ui::StateNormal);
        backButton_->setImage(ui::Image::named(kBackSelectedImage), ui::StateSelected);
        backButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { backBUttonAction(); });
    }
    return backButton_;
}

void PhotoBroswerNavigationView::backBUttonAction() {
    if (auto d = deleagte.lock()) d->customNavigationBackAction();
}

// ---- Progress ring ----------------------------------------------------------

PhotoProgressView::PhotoProgressView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
}

void PhotoProgressView::setProgress(float progress) {
    progress_ = progress;
    // The ring is drawn from progress_ in drawRect, so a new value shows only after a redraw is
    // requested.
    setNeedsDisplay();
}

ui::Color PhotoProgressView::trackTintColor() {
    // An unset colour, at the start or after the setter was given nullopt, is filled with the
    // default here and then kept.
    if (!trackTint_) trackTint_ = ui::Color::black().withAlpha(0.7);
    return *trackTint_;
}

ui::Color PhotoProgressView::progressTintColor() {
    if (!progressTint_) progressTint_ = ui::Color::white();
    return *progressTint_;
}

void PhotoProgressView::drawRect(cairo_t* cr, const ui::Rect& rect) {
    constexpr double pi = std::numbers::pi;
    const double w = rect.width(), h = rect.height();
    const double r = std::min(w, h) / 2;
    const double cx = h / 2, cy = w / 2;
    // Angles start at the top, -90 degrees, and grow clockwise. Half progress gives 179.95 - 90 =
    // 89.95 degrees, almost the bottom. A full turn is 359.9 degrees because with 360 the end
    // would land on the start angle and the arc would have no sweep.
    const double a = (progress_ * 359.9 - 90) * pi / 180;
    const float cosA = std::cos(static_cast<float>(a));
    const float sinA = std::sin(static_cast<float>(a));

    // Drawn in a group of its own, so that emptying the centre leaves what
    // lies behind the ring alone.
    cairo_save(cr);
    cairo_push_group(cr);

    ui::draw::setSource(cr, trackTintColor());
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    // Going backwards from 270 to -90 degrees is a whole turn, so the track starts out as a full
    // disc.
    cairo_arc_negative(cr, cx, cy, r, 3 * pi / 2, -pi / 2);
    cairo_close_path(cr);
    cairo_fill(cr);

    ui::draw::setSource(cr, progressTintColor());
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    // cairo raises an end angle below the start by full turns, so an end of 89.95 degrees is drawn
    // as 449.95, a clockwise sweep of 179.95 from 270.
    cairo_arc(cr, cx, cy, r, 3 * pi / 2, a);
    cairo_close_path(cr);
    cairo_fill(cr);

    // The dots are as wide as the band left between 0.7 r and r. In a 60-point square r is 30, so
    // a dot is 9 across and its centre lies at 0.85 r = 25.5, the middle of the band.
    const double d = 0.3 * r;
    ui::draw::fillEllipse(cr, {cx - d / 2, 0, d, d}, progressTintColor());
    const double ex = r * (1 + 0.85 * cosA), ey = r * (1 + 0.85 * sinA);
    ui::draw::fillEllipse(cr, {ex - d / 2, ey - d / 2, d, d}, progressTintColor());

    // CLEAR erases whatever the source colour is, turning the filled discs into a ring. It has to
    // follow the fills, which would otherwise cover the centre again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 0.7 * r, 0, 2 * pi);
    cairo_fill(cr);

    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
}

// ---- Loading overlay --------------------------------------------------------

PhotoLoadingView::PhotoLoadingView() : ui::View(ui::Screen::main().bounds) {}

void PhotoLoadingView::setFrame(const ui::Rect&) {
    ui::View::setFrame(ui::Screen::main().bounds);
}

void PhotoLoadingView::setProgress(float progress) {
    progress_ = progress;
    // Before the first showLoading there is no ring, and only the number is stored.
    if (progressView_) {
        progressView_->setProgress(progress);
        // The ring is taken off but still held, so showLoading can put the same one back.
        if (progress >= 1) progressView_->removeFromSuperview();
    }
}

void PhotoLoadingView::showLoading() {
    // Each show method first removes the other's view, so the ring and the failure text do not
    // appear together.
    if (failureLabel_) failureLabel_->removeFromSuperview();
    if (!progressView_) {
        progressView_ = View::make<PhotoProgressView>();
        progressView_->setBounds({0, 0, 60, 60});
        progressView_->setCenter({bounds().midX(), bounds().midY()});
    }
    // A reused ring still holds the progress of the previous download and would show it at once.
    // The starting value 0.0001 sweeps about 0.036 degrees, which leaves little more than the dots
    // at the top.
    progressView_->setProgress(kFirstProgress);
    progress_ = kFirstProgress;
    addSubview(progressView_);
}

void PhotoLoadingView::showFailure() {
    if (progressView_) progressView_->removeFromSuperview();
    if (!failureLabel_) {
        failureLabel_ = View::make<ui::Label>();
        failureLabel_->setBounds({0, 0, bounds().width(), 44});
        failureLabel_->setCenter({bounds().midX(), bounds().midY()});
        failureLabel_->setText(kFailureText);
        failureLabel_->setFont(ui::Font::boldSystem(20));
        failureLabel_->setTextColor(ui::Color::white());
        failureLabel_->setBackgroundColor(ui::Color::clear());
        failureLabel_->setTextAlignment(ui::TextAlignment::Center);
        failureLabel_->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleRightMargin | ui::FlexibleTopMargin);
    }
    addSubview(failureLabel_);
}

}  // namespace quv
