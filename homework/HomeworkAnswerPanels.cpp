#include "homework/HomeworkAnswerPanels.h"

#include <algorithm>

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

constexpr double kPanelOverlayAlpha = 0.6;

std::shared_ptr<platform::ui::Control> panelOverlay() {
    auto overlay = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    overlay->setBackgroundColor(Color::withWhite(0.423, 0.7));
    return overlay;
}

std::shared_ptr<platform::ui::Label> panelLabel(const Rect& frame, const std::string& text, const Font& font) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(Color::gray());
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<platform::ui::Button> panelSubmit(double width, double y, const Color& colour) {
    auto button = View::make<platform::ui::Button>(Rect((width - 120) / 2, y, 120, 40));
    button->setTitle(std::string(ComplexBoxView::kSubmitTitle));
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(Font::boldSystem(18));
    button->setBackgroundColor(colour);
    button->layer().setCornerRadius(3);
    return button;
}

std::shared_ptr<PlaceholderTextView> panelField(const Rect& frame, const std::string& placeholder, double radius) {
    auto field = View::make<PlaceholderTextView>(frame);
    field->setFont(Font::system(14));
    field->setPlaceholder(placeholder);
    field->layer().setCornerRadius(radius);
    field->layer().setBorderColor(Color::lightGray());
    field->layer().setBorderWidth(0.5);
    return field;
}

// The card in from half size and the overlay in from transparent.
void panelFadeIn(View& card, View& overlay, platform::Duration duration) {
    card.setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
    card.setAlpha(0);
    overlay.setAlpha(0);
    View::animate(duration, [&card, &overlay] {
        overlay.setAlpha(kPanelOverlayAlpha);
        card.setAlpha(1);
        card.setTransform(platform::ui::AffineTransform::identity());
    });
}

void panelFadeOut(const std::shared_ptr<View>& card, const std::shared_ptr<View>& overlay,
                  platform::Duration duration) {
    View::animate(
        duration,
        [card, overlay] {
            overlay->setAlpha(0);
            card->setAlpha(0);
            card->setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
        },
        [card, overlay](bool) {
            // A card shown again meanwhile stays.
            if (card->alpha() > 0) return;
            card->setTransform(platform::ui::AffineTransform::identity());
            card->removeFromSuperview();
            overlay->removeFromSuperview();
        });
}

}  // namespace

std::string homeworkPrefixWithinUnits(const std::string& text, size_t units) {
    if (platform::text::utf16Length(text) <= units) return text;
    size_t end = 0;
    for (const platform::text::Range& character : platform::text::composedCharacterRanges(text)) {
        if (character.end() > units) break;
        end = character.end();
    }
    return text.substr(0, platform::text::byteOffsetForUtf16(text, end));
}

std::string homeworkPrefixWithinDisplayLength(const std::string& text, int64_t length) {
    if (NSStringCategory::getTextLength(text) <= length) return text;
    const std::u16string units = platform::text::toUtf16(text);
    int64_t halves = 0;  // twice the display length so far
    size_t end = 0;
    for (const platform::text::Range& character : platform::text::composedCharacterRanges(text)) {
        int64_t more = 0;
        for (size_t i = character.location; i < character.end() && i < units.size(); ++i) {
            more += units[i] < 128 ? 1 : 2;
        }
        if ((halves + more + 1) / 2 > length) break;
        halves += more;
        end = character.end();
    }
    return text.substr(0, platform::text::byteOffsetForUtf16(text, end));
}

// ---- ComplexBoxView ----

std::shared_ptr<ComplexBoxView> ComplexBoxView::make(const Rect& frame, const std::vector<HomeworkBoxOption>& rodioList,
                                                     const std::vector<HomeworkBoxOption>&) {
    auto card = View::make<ComplexBoxView>(frame);
    card->createUI();
    card->createRadioView(rodioList);
    card->createFrultView();
    card->createSubmitButton();
    return card;
}

ComplexBoxView::ComplexBoxView(const Rect& frame)
    : View(frame),
      radioTitle("  您的孩子完成此作业耗时："),
      frultTitle("  分享作业成果(最多3张照片)："),
      sureBtnColor(Color::withRGBA(0.987, 0.35, 0.154)),
      marginLineColor(Color::withRGBA(0.089, 0.683, 0.447)) {
    setBackgroundColor(Color::white());
    layer().setCornerRadius(5);
    setClipsToBounds(true);
    overlay_ = panelOverlay();
    overlay_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismiss(); });
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget([this](platform::ui::GestureRecognizer&) { disKeyboard(); });
    addGestureRecognizer(tap);
}

ComplexBoxView::~ComplexBoxView() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::shared_ptr<ComplexBoxView> ComplexBoxView::self() {
    return std::static_pointer_cast<ComplexBoxView>(sharedView());
}

void ComplexBoxView::createUI() {
    const double width = frame().width();
    scroll_ = View::make<platform::ui::ScrollView>(Rect(0, 0, width, frame().height()));
    addSubview(scroll_);
    title_ = panelLabel(Rect(10, 10, width - 20, 25), kTitle, Font::boldSystem(20));
    scroll_->addSubview(title_);
    detail_ = panelLabel(Rect(10, title_->frame().maxY(), width - 20, 20), kDetail, Font::system(14));
    scroll_->addSubview(detail_);
    complexHeight_ = detail_->frame().maxY() + 5;
}

void ComplexBoxView::createRadioView(const std::vector<HomeworkBoxOption>& options) {
    const double width = frame().width();
    hasRadioData_ = !options.empty();
    auto band = panelLabel(Rect(0, complexHeight_, width, 25), radioTitle, Font::system(14));
    band->setTextColor(Color::white());
    band->setBackgroundColor(marginLineColor);
    scroll_->addSubview(band);
    complexHeight_ = band->frame().maxY() + 5;
    for (size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        auto button = View::make<platform::ui::Button>(Rect(10, complexHeight_, 26, 26));
        button->setTag(static_cast<int64_t>(i));
        button->setImage(BaseHelperTheme::imageFromBundle(option.pathName, option.normalImage));
        auto chosen = BaseHelperTheme::imageFromBundle(option.pathName, option.selectImage);
        button->setImage(chosen, platform::ui::StateSelected);
        button->setImage(chosen, platform::ui::StateHighlighted);
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) {
            clickRadioButton(static_cast<platform::ui::Button&>(sender));
        });
        scroll_->addSubview(button);
        radioData_.push_back(button);
        // The option's words run to the panel's margin, so the longest ("半小时到一小时") shows whole.
        auto title = panelLabel(Rect(35, complexHeight_, width - 45, 26), option.title, Font::system(14));
        title->setTextAlignment(platform::ui::TextAlignment::Left);
        scroll_->addSubview(title);
        complexHeight_ += 29;
    }
}

void ComplexBoxView::createFrultView() {
    const double width = frame().width();
    auto band = panelLabel(Rect(0, complexHeight_, width, 25), frultTitle, Font::system(14));
    band->setTextColor(Color::white());
    band->setBackgroundColor(marginLineColor);
    scroll_->addSubview(band);
    complexHeight_ = band->frame().maxY() + 5;
    photoRowY_ = complexHeight_;

    addPhoto_ = View::make<platform::ui::Button>(Rect(15, photoRowY_ + 3, 60, 60));
    addPhoto_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("add_image"));
    addPhoto_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { takePhotoButtonClick(); });
    scroll_->addSubview(addPhoto_);
    grid_ = View::make<PhotosGridView>(Rect(75, photoRowY_, 200, 70), std::vector<PhotoItem>{}, 3, true, true);
    scroll_->addSubview(grid_);
    complexHeight_ = grid_->frame().maxY() + 5;

    textView_ = panelField(Rect(15, complexHeight_, width - 30, 80), kPlaceholder, 5);
    scroll_->addSubview(textView_);
    complexHeight_ = textView_->frame().maxY();
    countLabel_ = panelLabel(Rect(15, complexHeight_, width - 30, 15), "0/250", Font::system(11));
    countLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    countLabel_->setTextColor(Color::lightGray());
    scroll_->addSubview(countLabel_);
    complexHeight_ = countLabel_->frame().maxY() + 5;
}

void ComplexBoxView::createSubmitButton() {
    const double width = frame().width();
    complexHeight_ += 10;
    submit_ = panelSubmit(width, complexHeight_, sureBtnColor);
    submit_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { submitButtonClick(); });
    scroll_->addSubview(submit_);
    complexHeight_ = submit_->frame().maxY() + 10;

    Rect card = frame();
    card.size.height = complexHeight_;
    setFrame(card);
    tRect_ = card;
    scroll_->setFrame(Rect(0, 0, card.width(), card.height()));
    const auto mode = BaseHelperTheme::currentScreenMode();
    const bool small = mode && mode->width == 640 && mode->height == 960;
    scroll_->setContentSize({card.width(), complexHeight_ + (small ? 120 : 0)});
}

bool ComplexBoxView::isShown() const {
    return superview() != nullptr && alpha() > 0;
}

void ComplexBoxView::show() {
    auto window = platform::ui::Application::shared()->keyWindow();
    if (!window) return;
    // The delegate of the field and the grid once the card is shared.
    textView_->delegate = std::weak_ptr<platform::ui::TextViewDelegate>(self());
    grid_->setDelegate(std::weak_ptr<PhotosGridViewDelegate>(self()));
    setFrame(tRect_);
    window->addSubview(overlay_);
    window->addSubview(sharedView());
    fadeIn();
}

void ComplexBoxView::dismiss() {
    textView_->resignFirstResponder();
    fadeOut();
}

void ComplexBoxView::fadeIn() {
    if (!keyboardObserved_) {
        keyboardObserved_ = true;
        auto center = platform::NotificationCenter::defaultCenter();
        auto observer = weakly(&ComplexBoxView::keyboardEvent);
        center->addObserver(this, platform::ui::Keyboard::kWillShowNotification, observer);
        center->addObserver(this, platform::ui::Keyboard::kWillHideNotification, observer);
    }
    panelFadeIn(*this, *overlay_, kFadeDuration);
}

void ComplexBoxView::fadeOut() {
    keyboardObserved_ = false;
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    panelFadeOut(sharedView(), overlay_, kFadeDuration);
}

void ComplexBoxView::keyboardEvent(const platform::Notification& notification) {
    if (notification.name == platform::ui::Keyboard::kWillHideNotification) {
        View::animate(kFadeDuration, [this] { setFrame(tRect_); });
        return;
    }
    auto info = platform::ui::KeyboardInfo::from(notification);
    if (!info) return;
    // The submit button's bottom 10 above the keyboard.
    const double keyboardTop = info->frameEnd.y();
    const double buttonInCard = UIViewCategory::offsetyFromSuperView(*submit_, this);
    const double y = keyboardTop - (buttonInCard + submit_->frame().height() + 10);
    View::animate(kFadeDuration, [this, y] { UIViewCategory::setFrameY(*this, y); });
}

void ComplexBoxView::clickRadioButton(platform::ui::Button& button) {
    currentRadioIndex_ = button.tag();
    for (const auto& each : radioData_) each->setSelected(each.get() == &button);
}

void ComplexBoxView::takePhotoButtonClick() {
    textView_->resignFirstResponder();
    if (imageData.size() >= kMostPhotos) {
        showProgressHudWithText(kThreePhotosText);
        return;
    }
    if (auto d = delegate.lock()) d->takePhotoAction();
}

void ComplexBoxView::updateFrultViewPhotos(const std::vector<std::shared_ptr<platform::ui::Image>>& photos) {
    std::vector<PhotoItem> added(photos.begin(), photos.end());
    grid_->insertPhotosWithArray(added);
    layoutPhotos();
}

void ComplexBoxView::layoutPhotos() {
    if (imageData.empty()) {
        grid_->setFrame(Rect(75, photoRowY_, 200, 70));
        UIViewCategory::setFrameX(*addPhoto_, 15);
        return;
    }
    grid_->setFrame(Rect(15, photoRowY_, 70.0 * static_cast<double>(imageData.size()), 70));
    addPhoto_->setFrame(Rect(grid_->frame().maxX() + 5, photoRowY_ + 3, 60, 60));
}

void ComplexBoxView::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index >= imageData.size()) return;
    imageData.erase(imageData.begin() + static_cast<std::ptrdiff_t>(index));
    layoutPhotos();
}

void ComplexBoxView::textViewDidChange(platform::ui::TextView& view) {
    const std::string text = view.text();
    if (NSStringCategory::getTextLength(text) < kTextLimit) {
        view.setTextColor(Color::black());
        countLabel_->setText(std::to_string(NSStringCategory::getTextLength(text)) + "/" + std::to_string(kTextLimit));
        return;
    }
    platform::ui::AlertView::show(std::string(kLimitTitle), std::string(kLimitText), std::string("确定"), {}, nullptr);
    const std::string cut = homeworkPrefixWithinDisplayLength(text, kTextLimit);
    if (cut != text) view.setText(cut);
    countLabel_->setText(std::to_string(NSStringCategory::getTextLength(cut)) + "/" + std::to_string(kTextLimit));
}

void ComplexBoxView::submitButtonClick() {
    if (!hasRadioData_ || currentRadioIndex_ < 0) {
        showProgressHudWithText(kNoChoiceText);
        return;
    }
    const std::string text = textView_->text();
    auto d = delegate.lock();
    if (!d) return;
    auto keep = sharedView();
    dismiss();
    d->submitComplexBoxAtIndex(currentRadioIndex_, imageData, text);
}

void ComplexBoxView::disKeyboard() {
    textView_->resignFirstResponder();
}

void ComplexBoxView::setComplexBoxData() {
    if (!boxTitle.empty()) title_->setText(boxTitle);
    if (!detailTitle.empty()) detail_->setText(detailTitle);
}

// ---- MultipleBoxView ----

std::shared_ptr<MultipleBoxView> MultipleBoxView::make(const Rect& frame,
                                                       const std::vector<HomeworkBoxOption>& checkList) {
    auto card = View::make<MultipleBoxView>(frame);
    card->createTitleView();
    card->createCheckBoxView(checkList);
    card->createOtherUI();
    card->textView_->delegate = std::weak_ptr<platform::ui::TextViewDelegate>(card);
    return card;
}

MultipleBoxView::MultipleBoxView(const Rect& frame) : View(frame), sureBtnColor(Color::withRGBA(0.987, 0.35, 0.154)) {
    setBackgroundColor(Color::white());
    layer().setCornerRadius(3);
    overlay_ = panelOverlay();
    overlay_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismiss(); });
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget([this](platform::ui::GestureRecognizer&) { tapMuliteBoxViewAction(); });
    addGestureRecognizer(tap);
}

void MultipleBoxView::createTitleView() {
    const double width = frame().width();
    auto title = panelLabel(Rect(10, 10, width - 20, 25), kTitle, Font::boldSystem(20));
    addSubview(title);
    auto detail = panelLabel(Rect(10, title->frame().maxY(), width - 20, 20), kDetail, Font::system(14));
    addSubview(detail);
    multiHeight_ = detail->frame().maxY() + 5;
}

void MultipleBoxView::createCheckBoxView(const std::vector<HomeworkBoxOption>& options) {
    for (size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        auto button = View::make<platform::ui::Button>(Rect(10, multiHeight_, 120, 24));
        button->setBackgroundColor(Color::clear());
        button->setTag(static_cast<int64_t>(i));
        button->setTitle(option.title);
        button->setTitleColor(Color::gray());
        button->titleLabel()->setFont(Font::system(14));
        button->setImage(BaseHelperTheme::imageFromBundle(option.pathName, option.normalImage));
        auto chosen = BaseHelperTheme::imageFromBundle(option.pathName, option.selectImage);
        button->setImage(chosen, platform::ui::StateSelected);
        button->setImage(chosen, platform::ui::StateHighlighted);
        button->setImageEdgeInsets({0, -35, 0, 0});
        button->setTitleEdgeInsets({0, 0, 0, 30});
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) {
            checkBoxButtonClick(static_cast<platform::ui::Button&>(sender));
        });
        addSubview(button);
        checkData_.push_back(button);
        multiHeight_ += 30;
    }
}

void MultipleBoxView::createOtherUI() {
    const double width = frame().width();
    auto other = panelLabel(Rect(0, multiHeight_, width, 20), kOtherTitle, Font::system(14));
    addSubview(other);
    multiHeight_ = other->frame().maxY() + 5;
    textView_ = panelField(Rect(10, multiHeight_, width - 20, 100), kPlaceholder, 3);
    addSubview(textView_);
    multiHeight_ = textView_->frame().maxY() + 15;
    submit_ = panelSubmit(width, multiHeight_, sureBtnColor);
    submit_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { submitButtonClick(); });
    addSubview(submit_);
    multiHeight_ = submit_->frame().maxY() + 15;
    UIViewCategory::setFrameHeight(*this, multiHeight_);
}

void MultipleBoxView::show() {
    auto window = platform::ui::Application::shared()->keyWindow();
    if (!window) return;
    window->addSubview(overlay_);
    window->addSubview(sharedView());
    fadeIn();
}

void MultipleBoxView::dismiss() {
    fadeOut();
}

void MultipleBoxView::fadeIn() {
    panelFadeIn(*this, *overlay_, kFadeDuration);
}

void MultipleBoxView::fadeOut() {
    textView_->resignFirstResponder();
    panelFadeOut(sharedView(), overlay_, kFadeDuration);
}

void MultipleBoxView::tapMuliteBoxViewAction() {
    if (auto window = platform::ui::Application::shared()->keyWindow()) window->endEditing(true);
}

void MultipleBoxView::enableReasons(bool enabled) {
    for (const auto& button : checkData_) button->setEnabled(enabled);
}

void MultipleBoxView::checkBoxButtonClick(platform::ui::Button& button) {
    if (!editMainReason_) return;
    if (button.isSelected()) {
        editOtherReason_ = true;
        textView_->setEditable(true);
    } else {
        editOtherReason_ = false;
        textView_->setEditable(false);
    }
    dimAllButtonWithIndex(button.tag());
}

void MultipleBoxView::dimAllButtonWithIndex(int64_t index) {
    currentIndex_ = index;
    for (const auto& button : checkData_) {
        button->setSelected(button->tag() == index ? !button->isSelected() : false);
    }
}

bool MultipleBoxView::shouldChangeTextInRange(platform::ui::TextView& view, platform::ui::Range range,
                                              const std::string& replacement) {
    const std::string current = view.text();
    const std::string after = platform::text::replaceUtf16(current, range, replacement);
    if (platform::text::utf16Length(after) <= kTextLimit) {
        if (!current.empty()) {
            editOtherReason_ = true;
            editMainReason_ = false;
            enableReasons(false);
        } else {
            editMainReason_ = true;
            enableReasons(true);
        }
        return true;
    }
    const size_t currentLength = platform::text::utf16Length(current);
    const size_t kept = currentLength - std::min(range.length, currentLength);
    if (kTextLimit > kept) {
        const std::string fits = homeworkPrefixWithinUnits(replacement, kTextLimit - kept);
        if (!fits.empty()) {
            view.setText(platform::text::replaceUtf16(current, range, fits));
            view.setSelectedRange({range.location + platform::text::utf16Length(fits), 0});
            view.setNeedsDisplay();
        }
    }
    return false;
}

void MultipleBoxView::textViewDidChange(platform::ui::TextView& view) {
    const std::string text = view.text();
    if (platform::text::utf16Length(text) < kTextLimit) return;
    const std::string cut = homeworkPrefixWithinUnits(text, kTextLimit);
    if (cut != text) view.setText(cut);
}

void MultipleBoxView::textViewDidBeginEditing(platform::ui::TextView&) {
    View::animate(kFadeDuration, [this] { UIViewCategory::setFrameY(*this, 0); });
}

void MultipleBoxView::textViewDidEndEditing(platform::ui::TextView&) {
    View::animate(kFadeDuration, [this] { UIViewCategory::setFrameY(*this, 80); });
}

void MultipleBoxView::submitButtonClick() {
    const std::string text = textView_->text();
    if (!text.empty()) {
        editMainReason_ = false;
        editOtherReason_ = true;
    }
    auto d = delegate.lock();
    if (!d) return;
    if (editMainReason_ && editOtherReason_) {
        showProgressHudWithText(kNothingText);
        return;
    }
    if (editMainReason_) {
        if (currentIndex_ < 0 || currentIndex_ >= static_cast<int64_t>(checkData_.size())) return;
        const std::string reason =
            checkData_[static_cast<size_t>(currentIndex_)]->titleForState(platform::ui::StateNormal).value_or("");
        auto keep = sharedView();
        dismiss();
        d->submitMutipleBoxData(reason);
        return;
    }
    if (!editOtherReason_) return;
    if (text.empty()) {
        showProgressHudWithText(kNoTextText);
        return;
    }
    auto keep = sharedView();
    dismiss();
    if (platform::text::utf16Length(platform::text::trimWhitespaceAndNewlines(text)) > kTextLimit) {
        showProgressHud(std::string(kLimitText), false, true);
        return;
    }
    d->submitMutipleBoxData(text);
}

}  // namespace quv
