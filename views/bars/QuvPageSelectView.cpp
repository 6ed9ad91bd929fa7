/*
 * Builds a bar of tabs once and then moves the selection between them. The first non-empty title
 * list makes the labels, dots, separators and sliding indicator. labels_, dots_ and arrows_ share
 * one index from 0, while selectIndex_ and the label tags count from 1, hence the conversions by
 * one. A tap on a label reaches tapGestureAction, which either toggles the menu of the tab already
 * chosen or moves the selection; setPageSelectedWithIndex moves it from code. Both report to the
 * weakly held delegate.
 */
#include "views/bars/QuvPageSelectView.h"

#include <algorithm>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

QuvPageSelectView::QuvPageSelectView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withRGB255(249, 248, 247));
}

Color QuvPageSelectView::selectedColor() const {
    return selectedTitleColor_.value_or(Color::withRGB255(0, 181, 141));
}

Font QuvPageSelectView::selectedFont() const {
    return selectedTitleFont_.value_or(titleFont_.value_or(Font::system(18)));
}

void QuvPageSelectView::setTitlesArray(const std::vector<std::string>& titles) {
    titles_ = titles;
    if (!built_) {
        if (!titles_.empty()) build();
        return;
    }
    // titleFont_ has a value here because build() fills it in. The number of labels stays as
    // built: with fewer titles the last labels keep their old text, so titles_ and labels_ may
    // differ in length.
    for (auto& label : labels_) label->setFont(*titleFont_);
    for (size_t i = 0; i < labels_.size() && i < titles_.size(); ++i) labels_[i]->setText(titles_[i]);
}

void QuvPageSelectView::build() {
    built_ = true;
    const double W = frame().width(), H = frame().height();
    const auto n = static_cast<double>(titles_.size());
    if (!titleFont_) titleFont_ = Font::system(18);
    selectIndex_ = 1;
    labels_.clear();
    tabWidth_ = W / n;
    for (size_t i = 0; i < titles_.size(); ++i) {
        // For W = 320 and four titles, tabWidth_ is 80 and the labels are 79.25 wide, starting at
        // 0, 81, 162 and 243. The separators below use the same formula, so each stands at the
        // left edge of its label.
        const double x = static_cast<double>(i) * tabWidth_ + static_cast<double>(i);
        auto label = View::make<platform::ui::Label>(Rect{x, 5, (W - n + 1) / n, 30});
        label->setText(titles_[i]);
        label->setFont(*titleFont_);
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->setTag(static_cast<int64_t>(i) + 1);
        label->setUserInteractionEnabled(true);
        labels_.push_back(label);
        addSubview(label);
        // The recognizers belong to this bar's labels.
        label->addGestureRecognizer(
            std::make_shared<platform::ui::TapGestureRecognizer>([this](platform::ui::GestureRecognizer& g) {
                if (g.state() == platform::ui::GestureRecognized) tapGestureAction(g);
            }));
        auto dot = View::make<View>(Rect{label->frame().width() - 20, 5, 10, 10});
        dot->layer().setCornerRadius(5);
        dot->setClipsToBounds(true);
        dot->setBackgroundColor(Color::clear());
        dot->setHidden(true);
        label->addSubview(dot);
        dots_.push_back(dot);
    }
    labels_.front()->setTextColor(selectedColor());
    labels_.front()->setFont(selectedFont());
    bringSubviewToFront(labels_.front().get());
    if (needMarginLine && titles_.size() >= 2) {
        for (size_t i = 1; i < titles_.size(); ++i) {
            const double x = static_cast<double>(i) * tabWidth_ + static_cast<double>(i);
            auto separator = View::make<View>(Rect{x, 7, 1, 25});
            separator->setBackgroundColor(Color::lightGray());
            addSubview(separator);
        }
    }
    indicator_ = View::make<View>(Rect{0, H - 2, tabWidth_, 2});
    indicator_->setBackgroundColor(indicatorColor_);
    addSubview(indicator_);
    arrows_.assign(labels_.size(), nullptr);
}

// Replaces the arrows made before. Numbers without a label are skipped but stay in
// indicatorIndexs_, and before the bar is built no arrow is made at all.
void QuvPageSelectView::setIndicatorIndexs(const std::vector<int64_t>& indexes) {
    indicatorIndexs_ = indexes;
    for (auto& arrow : arrows_) {
        if (arrow) arrow->removeFromSuperview();
    }
    arrows_.assign(labels_.size(), nullptr);
    for (int64_t tab : indexes) {
        if (tab < 0 || tab >= static_cast<int64_t>(labels_.size())) continue;
        auto& label = labels_[static_cast<size_t>(tab)];
        const double textWidth = BaseHelperText::sizeOfString(label->text(), label->font()).width;
        std::shared_ptr<NbButton> arrow = NbButton::buttonWithFrame({0, 0, 25, 25}, 0, {});
        // The block holds the arrow weakly: the arrow keeps the block, and a shared pointer in it
        // would make the arrow own itself.
        std::weak_ptr<NbButton> weakArrow = arrow;
        arrow->addActionWithBlock(whileShown([this, weakArrow] {
            if (auto a = weakArrow.lock()) showMenu(*a);
        }));
        // The arrow takes no touches itself; a tap on its label drives it through
        // tapGestureAction. Its tag is the menu state: 0 closed, 1 open.
        arrow->setUserInteractionEnabled(false);
        arrow->setTag(0);
        arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowUpUnselected));
        arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowDownSelected), platform::ui::StateSelected);
        arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowUpSelected), platform::ui::StateHighlighted);
        arrows_[static_cast<size_t>(tab)] = arrow;
        label->addSubview(arrow);
        // The text is centred, so in a label 100 wide a text of 40 ends at 70. The arrow's centre
        // goes to 83, which leaves half a point between the text and the 25-point button. Later
        // retitling does not move the arrow.
        arrow->setCenter({label->frame().width() / 2 + textWidth / 2 + 13, label->center().y - 3});
    }
}

void QuvPageSelectView::setTitleFont(const Font& font) {
    titleFont_ = font;
    for (auto& label : labels_) label->setFont(font);
}

void QuvPageSelectView::setSelectedTitleFont(const Font& font) {
    selectedTitleFont_ = font;
    if (!labels_.empty()) labels_.front()->setFont(font);
}

void QuvPageSelectView::setSelectedTitleColor(const Color& color) {
    selectedTitleColor_ = color;
    if (!labels_.empty()) labels_.front()->setTextColor(color);
}

void QuvPageSelectView::setIndicatorColor(const Color& color) {
    indicatorColor_ = color;
    if (indicator_) indicator_->setBackgroundColor(color);
}

std::shared_ptr<platform::ui::View> QuvPageSelectView::redDot(size_t index) const {
    return index < dots_.size() ? dots_[index] : nullptr;
}

// Marks the menu as closed without telling the delegate, so that the next tap on the selected tab
// opens it again.
void QuvPageSelectView::resetIndicatorWithIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(arrows_.size())) return;
    auto& arrow = arrows_[static_cast<size_t>(index)];
    if (!arrow) return;
    arrow->setTag(0);
    arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowDownSelected), platform::ui::StateSelected);
}

void QuvPageSelectView::setSelectFlagIndex(uint64_t index, bool show) {
    // A negative number converted to uint64_t becomes huge and is turned away here too.
    if (index >= dots_.size()) return;
    auto& dot = dots_[index];
    if (show) dot->setBackgroundColor(Color::red());
    dot->setHidden(!show);
}

// Choosing the current tab again is allowed: its label goes to the normal colour first and then
// back to the selected one, and the delegate is still called.
void QuvPageSelectView::setPageSelectedWithIndex(int64_t index) {
    if (index < 1 || index > static_cast<int64_t>(labels_.size())) return;
    // Holds the bar until the method returns, in case the delegate lets go of it.
    auto keep = sharedView();
    labels_[static_cast<size_t>(selectIndex_ - 1)]->setTextColor(normalTitleColor_.value_or(Color::black()));
    selectIndex_ = index;
    auto label = labels_[static_cast<size_t>(index - 1)];
    // The block captures locals by reference, so it relies on View::animate running it before
    // returning.
    View::animate(kSlideDuration, [&] {
        Rect f = indicator_->frame();
        indicator_->setFrame({static_cast<double>(index - 1) * tabWidth_, f.y(), f.width(), f.height()});
        label->setTextColor(selectedColor());
    });
    if (auto d = delegate.lock()) d->pageSelectView(*this, index);
}

int64_t QuvPageSelectView::tabOfArrow(const NbButton& button) const {
    for (size_t i = 0; i < arrows_.size(); ++i) {
        if (arrows_[i].get() == &button) return static_cast<int64_t>(i);
    }
    return -1;
}

void QuvPageSelectView::showMenu(NbButton& button) {
    int64_t tab = tabOfArrow(button);
    if (tab < 0) return;
    if (auto d = delegate.lock()) d->selectedMenuIndex(tab);
}

void QuvPageSelectView::tapGestureAction(platform::ui::GestureRecognizer& recognizer) {
    auto keep = sharedView();
    const platform::ui::View* tapped = recognizer.view();
    if (!tapped) return;
    const int64_t t = tapped->tag();
    if (t < 1 || t > static_cast<int64_t>(labels_.size())) return;
    // A tap on the tab already chosen only works its menu; the selection stays and pageSelectView
    // is not called.
    if (t == selectIndex_) {
        bool hasArrow = std::find(indicatorIndexs_.begin(), indicatorIndexs_.end(), t - 1) != indicatorIndexs_.end();
        auto arrow = hasArrow ? arrows_[static_cast<size_t>(t - 1)] : nullptr;
        if (!arrow) return;
        if (arrow->tag() == 1) {
            arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowDownSelected), platform::ui::StateSelected);
            arrow->setTag(0);
            if (auto d = delegate.lock()) d->unSelectedMenuIndex(t - 1);
        } else {
            arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowUpSelected), platform::ui::StateSelected);
            arrow->setTag(1);
            showMenu(*arrow);
        }
        return;
    }
    auto& previous = labels_[static_cast<size_t>(selectIndex_ - 1)];
    previous->setFont(*titleFont_);
    previous->setTextColor(normalTitleColor_.value_or(Color::black()));
    // The new tab's arrow starts as closed, even if its tag is still 1 because the tab was left
    // with its menu open. The other arrows lose their selected state and keep their tag until
    // their tab is chosen again.
    for (size_t i = 0; i < arrows_.size(); ++i) {
        auto& arrow = arrows_[i];
        if (!arrow) continue;
        if (static_cast<int64_t>(i) == t - 1) {
            arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowDownSelected), platform::ui::StateSelected);
            arrow->setTag(0);
            arrow->setSelected(true);
        } else {
            arrow->setSelected(false);
        }
    }
    // Set before the delegate is called, so selectIndex() already gives the new tab there.
    selectIndex_ = t;
    if (auto d = delegate.lock()) d->pageSelectView(*this, t);
    auto label = labels_[static_cast<size_t>(t - 1)];
    View::animate(kSlideDuration, [&] {
        Rect f = indicator_->frame();
        indicator_->setFrame({static_cast<double>(t - 1) * tabWidth_, f.y(), f.width(), f.height()});
        label->setTextColor(selectedColor());
        label->setFont(selectedFont());
    });
}

void QuvPageSelectView::drawRect(cairo_t* cr, const Rect& rect) {
    const Color line = Color::withWhite(197.0 / 255.0, 0.75);
    // The lines follow the size of rect, not of the bounds, so they meet the bar's edges when rect
    // covers the whole bar.
    platform::ui::draw::strokeLine(cr, {0, 0}, {rect.width(), 0}, line, 1);
    platform::ui::draw::strokeLine(cr, {0, rect.height()}, {rect.width(), rect.height()}, line, 1);
}

}  // namespace quv
