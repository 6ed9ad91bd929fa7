#include "platform/ui/SearchBar.h"

#include <cairo.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace platform::ui {

namespace {

std::shared_ptr<Image> magnifier() {
    static auto image = Image::drawn({14, 14}, 2, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.56, 0.56, 0.58);
        cairo_set_line_width(cr, 1.5);
        cairo_arc(cr, 6, 6, 4.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 9.5, 9.5);
        cairo_line_to(cr, 13, 13);
        cairo_stroke(cr);
    });
    return image;
}

}  // namespace

// Passes the field's questions and news on to the bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}
    bool textFieldShouldBeginEditing(TextField&) override {
        auto d = bar_->delegate.lock();
        return !d || d->searchBarShouldBeginEditing(*bar_);
    }
    void textFieldDidBeginEditing(TextField&) override {
        if (auto d = bar_->delegate.lock()) d->searchBarTextDidBeginEditing(*bar_);
    }
    bool textFieldShouldEndEditing(TextField&) override {
        auto d = bar_->delegate.lock();
        return !d || d->searchBarShouldEndEditing(*bar_);
    }
    void textFieldDidEndEditing(TextField&) override {
        if (auto d = bar_->delegate.lock()) d->searchBarTextDidEndEditing(*bar_);
    }
    bool shouldChangeCharactersInRange(TextField&, Range range, const std::string& text) override {
        auto d = bar_->delegate.lock();
        return !d || d->shouldChangeTextInRange(*bar_, range, text);
    }
    bool textFieldShouldReturn(TextField&) override {
        if (auto d = bar_->delegate.lock()) d->searchButtonClicked(*bar_);
        return true;
    }

private:
    SearchBar* bar_;
};

SearchBar::SearchBar() : SearchBar(Rect{0, 0, 320, kHeight}) {}

SearchBar::SearchBar(const Rect& frame) : View(frame) {
    background_ = View::make<ImageView>();
    addSubview(background_);
    field_ = View::make<TextField>();
    field_->setBorderStyle(TextBorderStyle::None);
    field_->setBackgroundColor(Color::white());
    field_->layer().setCornerRadius(5);
    field_->setClipsToBounds(true);
    field_->setFont(Font::system(14));
    field_->setPlaceholder("搜索");
    field_->returnKeyType = ReturnKeyType::Search;
    field_->setClearButtonMode(ViewMode::WhileEditing);
    auto glass = View::make<ImageView>(magnifier());
    glass->setFrame({0, 0, 26, 14});
    glass->setContentMode(ContentMode::Center);
    field_->setLeftView(glass);
    field_->setLeftViewMode(ViewMode::Always);
    fieldDelegate_ = std::make_shared<FieldDelegate>(this);
    field_->delegate = fieldDelegate_;
    field_->addAction(EditingChanged, [this](Control& c) {
        if (c.superview() != this) return;
        if (auto d = delegate.lock()) d->textDidChange(*this, field_->text());
    });
    addSubview(field_);
    cancel_ = View::make<Button>(ButtonType::System);
    cancel_->setTitle("取消");
    cancel_->titleLabel()->setFont(Font::system(16));
    cancel_->addAction(TouchUpInside, [this](Control& c) {
        if (c.superview() != this) return;
        if (auto d = delegate.lock()) d->cancelButtonClicked(*this);
    });
    cancel_->setHidden(true);
    addSubview(cancel_);
    refreshLook();
}

SearchBar::~SearchBar() {
    field_->delegate.reset();
    field_->removeAllActions();
    cancel_->removeAllActions();
}

const std::string& SearchBar::text() const {
    return field_->text();
}

void SearchBar::setText(const std::string& text) {
    if (text == field_->text()) return;
    field_->setText(text);
    if (auto d = delegate.lock()) d->textDidChange(*this, text);
}

const std::string& SearchBar::placeholder() const {
    return field_->placeholder();
}

void SearchBar::setPlaceholder(const std::string& placeholder) {
    field_->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    if (showsCancel_ == shows) return;
    showsCancel_ = shows;
    cancel_->setHidden(!shows);
    setNeedsLayout();
    if (animated) View::animate(Duration(250), [this] { layoutIfNeeded(); });
}

void SearchBar::setBarTintColor(std::optional<Color> color) {
    barTint_ = std::move(color);
    refreshLook();
}

void SearchBar::setSearchBarStyle(SearchBarStyle style) {
    style_ = style;
    refreshLook();
}

void SearchBar::setBackgroundImage(std::shared_ptr<Image> image) {
    background_->setImage(std::move(image));
}

void SearchBar::setSearchFieldBackgroundImage(std::shared_ptr<Image> image) {
    if (!fieldBackground_) {
        fieldBackground_ = View::make<ImageView>();
        insertSubviewBelow(fieldBackground_, field_.get());
    }
    fieldBackground_->setImage(std::move(image));
    refreshLook();
    setNeedsLayout();
}

std::shared_ptr<Image> SearchBar::searchFieldBackgroundImage() const {
    return fieldBackground_ ? fieldBackground_->image() : nullptr;
}

void SearchBar::refreshLook() {
    bool pictured = fieldBackground_ && fieldBackground_->image();
    if (style_ == SearchBarStyle::Minimal) {
        setBackgroundColor(std::nullopt);
        field_->setBackgroundColor(pictured ? Color::clear() : Color::withWhite(0, 0.06));
    } else {
        setBackgroundColor(barTint_.value_or(Color::withRGB255(201, 201, 206)));
        field_->setBackgroundColor(pictured ? Color::clear() : Color::white());
    }
}

bool SearchBar::becomeFirstResponder() {
    return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
    return field_->resignFirstResponder();
}

bool SearchBar::isFirstResponder() const {
    return field_->isFirstResponder();
}

void SearchBar::layoutSubviews() {
    Rect b = bounds();
    background_->setFrame(b);
    double right = b.width() - 8;
    if (showsCancel_) {
        Size s = cancel_->sizeThatFits({0, 0});
        double w = std::ceil(s.width) + 4;
        cancel_->setFrame({b.width() - 8 - w, (b.height() - 30) / 2, w, 30});
        right = b.width() - 8 - w - 6;
    }
    field_->setFrame({8, std::round((b.height() - 28) / 2), std::max(0.0, right - 8), 28});
    if (fieldBackground_) fieldBackground_->setFrame(field_->frame());
}

}  // namespace platform::ui
