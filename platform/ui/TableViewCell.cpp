/*
 * Builds the rows of a table and the views that head and foot its sections: a cell stacks
 * backgrounds, content, accessory and separator, and places them by hand. The setters store state
 * and mark the cell for layout, refreshLook turns the selected and highlighted flags into what
 * shows, and layoutSubviews works out the frames from the editing and delete flags. Code that
 * changes a flag therefore sets it first and lays out afterwards, inside an animation block when
 * the change is to slide. Delete confirmation slides the content aside to uncover a button lying
 * behind it. Header and footer views choose their font and text position at layout, by grouped or
 * plain look.
 */
#include "platform/ui/TableViewCell.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

namespace {

// Used at the left of the content, right of the accessory, and between image and text.
constexpr double kCellMargin = 15;
// Both the width of the editing control's column and how far the content moves right to make room
// for it.
constexpr double kEditingIndent = 38;
const Color kSeparator = Color::withRGB255(200, 199, 204);
const Color kDelete = Color::withRGB255(255, 59, 48);

// Drawn on the first call and then shared by the cells that show it. It keeps its own grey,
// whereas the checkmark and the detail image are templates whose black gives just the shape to be
// tinted.
std::shared_ptr<Image> chevron() {
    static auto image = Image::drawn({8, 13}, 2, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.78, 0.78, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 6.5, 6.5);
        cairo_line_to(cr, 1, 12);
        cairo_stroke(cr);
    });
    return image;
}

std::shared_ptr<Image> checkmark() {
    static auto image = Image::drawn({14, 11}, 2, [](cairo_t* cr) {
                            cairo_set_source_rgb(cr, 0, 0, 0);
                            cairo_set_line_width(cr, 2);
                            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                            cairo_move_to(cr, 1.5, 5.5);
                            cairo_line_to(cr, 5, 9.5);
                            cairo_line_to(cr, 12.5, 1.5);
                            cairo_stroke(cr);
                        })->withRenderingMode(RenderingMode::AlwaysTemplate);
    return image;
}

std::shared_ptr<Image> detailImage() {
    static auto image = Image::drawn({22, 22}, 2, [](cairo_t* cr) {
                            cairo_set_source_rgb(cr, 0, 0, 0);
                            cairo_set_line_width(cr, 1);
                            cairo_arc(cr, 11, 11, 10, 0, 2 * M_PI);
                            cairo_stroke(cr);
                            cairo_rectangle(cr, 10.2, 9, 1.6, 8);
                            cairo_fill(cr);
                            cairo_arc(cr, 11, 6.5, 1.1, 0, 2 * M_PI);
                            cairo_fill(cr);
                        })->withRenderingMode(RenderingMode::AlwaysTemplate);
    return image;
}

// The red circle with a bar that starts a delete while the table is editing.
class EditingControl : public Control {
public:
    // Centred in whatever frame layout gives: in a 38 by 44 column the circle spans x 8 to 30 and
    // y 11 to 33, and the bar x 13 to 25.
    void drawRect(cairo_t* cr, const Rect&) override {
        Rect b = bounds();
        Rect circle{b.midX() - 11, b.midY() - 11, 22, 22};
        draw::fillEllipse(cr, circle, kDelete);
        draw::fillRect(cr, {circle.midX() - 6, circle.midY() - 1, 12, 2}, Color::white());
    }
};

}  // namespace

// refreshLook comes last because it uses the text label and the default selected background
// without testing them for null.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    setClipsToBounds(true);
    contentView_ = View::make<View>();
    imageView_ = View::make<ImageView>();
    imageView_->setContentMode(ContentMode::Center);
    textLabel_ = View::make<Label>();
    textLabel_->setFont(Font::system(18));
    // The default style has no detail label, so the pointer stays null there and code shared by
    // the styles must test it. The layout cases of the other styles rely on it being set.
    if (style != TableViewCellStyle::Default) {
        detailTextLabel_ = View::make<Label>();
        switch (style) {
            case TableViewCellStyle::Value1:
                textLabel_->setFont(Font::system(17));
                detailTextLabel_->setFont(Font::system(17));
                detailTextLabel_->setTextColor(Color::withRGB255(142, 142, 147));
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
            case TableViewCellStyle::Value2:
                textLabel_->setFont(Font::boldSystem(12));
                textLabel_->setTextColor(Color::systemBlue());
                textLabel_->setTextAlignment(TextAlignment::Right);
                detailTextLabel_->setFont(Font::system(15));
                break;
            default:
                detailTextLabel_->setFont(Font::system(12));
                break;
        }
    }
    // Made here but not added: refreshLook inserts it the first time the cell lights up.
    defaultSelectedBackground_ = View::make<View>();
    defaultSelectedBackground_->setBackgroundColor(Color::withWhite(0.85));
    separator_ = View::make<View>();
    separator_->setBackgroundColor(kSeparator);
    // The line lies in front of the content, so it must not take touches meant for the row.
    separator_->setUserInteractionEnabled(false);

    addSubview(contentView_);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    if (detailTextLabel_) contentView_->addSubview(detailTextLabel_);
    addSubview(separator_);
    refreshLook();
}

TableViewCell::~TableViewCell() = default;

// The old view is removed only while it is still in this cell, since it may have been given
// another parent meanwhile. Null just takes the background away.
void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_ && backgroundView_->superview() == this) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// The new view is not added here unless the cell is lit; refreshLook inserts it when it is needed.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    refreshLook();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    rebuildAccessory();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    accessoryView_ = std::move(view);
    rebuildAccessory();
}

// A custom accessory view wins over the type, which is kept and shows again once the view is set
// to null. Layout knows only shownAccessory_, so whatever is chosen has to end up there.
void TableViewCell::rebuildAccessory() {
    if (shownAccessory_ && shownAccessory_->superview() == this) shownAccessory_->removeFromSuperview();
    shownAccessory_.reset();
    if (accessoryView_) {
        shownAccessory_ = accessoryView_;
    } else {
        auto detailButton = [this] {
            auto b = View::make<Button>(Rect{0, 0, 22, 22}, ButtonType::System);
            b->setImage(detailImage());
            // The cell owns the button and the button owns this action, so a strong pointer here
            // would keep the cell alive for good.
            std::weak_ptr<View> weakCell = sharedView();
            b->addAction(TouchUpInside, [weakCell](Control&) {
                // The locked pointer also holds the cell until the callback returns, even if the
                // callback drops it from the table.
                auto cell = std::static_pointer_cast<TableViewCell>(weakCell.lock());
                if (cell && cell->onAccessoryTapped_) cell->onAccessoryTapped_(*cell);
            });
            return b;
        };
        switch (accessoryType_) {
            case TableViewCellAccessoryType::None:
                break;
            case TableViewCellAccessoryType::DisclosureIndicator:
                shownAccessory_ = View::make<ImageView>(chevron());
                break;
            case TableViewCellAccessoryType::Checkmark:
                shownAccessory_ = View::make<ImageView>(checkmark());
                break;
            case TableViewCellAccessoryType::DetailButton:
                shownAccessory_ = detailButton();
                break;
            case TableViewCellAccessoryType::DetailDisclosureButton: {
                // The button takes 0 to 22, a gap of 15 follows, and the chevron takes 37 to 45,
                // centred by (22 - 13) / 2 = 4.5.
                auto box = View::make<View>(Rect{0, 0, 22 + 15 + 8, 22});
                box->addSubview(detailButton());
                auto c = View::make<ImageView>(chevron());
                c->setFrame({37, 4.5, 8, 13});
                box->addSubview(c);
                shownAccessory_ = box;
                break;
            }
        }
    }
    if (shownAccessory_) addSubview(shownAccessory_);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    refreshLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    refreshLook();
}

// editing_ changes before the delete button is put away, because that call may lay the cell out at
// once and must see the new state. The control is made on first use and afterwards only hidden.
void TableViewCell::setEditing(bool editing, bool animated) {
    if (editing_ == editing) return;
    editing_ = editing;
    if (!editing && confirming_) showDeleteConfirmation(false, {}, animated);
    if (editing && !editingControl_) {
        editingControl_ = View::make<EditingControl>();
        addSubview(editingControl_);
    }
    if (editingControl_) editingControl_->setHidden(!editing);
    setNeedsLayout();
    if (animated) {
        View::animate(Duration(250), [this] { layoutIfNeeded(); });
    }
}

// Selected and highlighted look the same, so clearing one leaves the cell lit while the other is
// set. Selection style None keeps it unlit whatever the flags say.
void TableViewCell::refreshLook() {
    bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    auto sel = selectedBackgroundView_ ? selectedBackgroundView_ : defaultSelectedBackground_;
    if (lit) {
        // Just above the background view if there is one, otherwise at the very back, so the
        // content stays in front.
        if (sel->superview() != this) insertSubview(sel, backgroundView_ ? 1 : 0);
        sel->setHidden(false);
    } else if (sel->superview() == this) {
        sel->setHidden(true);
    }
    // After a change to a custom view the grey default could still be in the cell and would show
    // along with it.
    if (sel != defaultSelectedBackground_ && defaultSelectedBackground_->superview() == this)
        defaultSelectedBackground_->removeFromSuperview();
    textLabel_->setHighlighted(lit);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
    setNeedsLayout();
}

// Clears the row's passing state without animation, so the next row does not start with a delete
// button or a highlight. Text, image and accessory are left as they are.
void TableViewCell::prepareForReuse() {
    if (confirming_) showDeleteConfirmation(false, {}, false);
    setHighlighted(false);
    setSelected(false);
}

// Layout reads confirming_ and takes the distance to slide from the button's width, so both are
// set before it runs.
void TableViewCell::showDeleteConfirmation(bool show, const std::string& title, bool animated) {
    confirming_ = show;
    if (show) {
        if (!deleteButton_) {
            deleteButton_ = View::make<Button>();
            deleteButton_->setBackgroundColor(kDelete);
            deleteButton_->setTitleColor(Color::white());
            deleteButton_->titleLabel()->setFont(Font::system(17));
        }
        deleteButton_->setTitle(title);
        if (deleteButton_->superview() != this) insertSubview(deleteButton_, 0);
        // Content, accessory and separator go in front again so that they cover the button until
        // they slide away.
        bringSubviewToFront(contentView_.get());
        if (shownAccessory_) bringSubviewToFront(shownAccessory_.get());
        bringSubviewToFront(separator_.get());
        // The button starts hidden behind the content, at the right edge.
        Rect b = bounds();
        // A title 50.2 wide gives 51 + 30 = 81; one 40 wide would give 70 and is raised to 74.
        double w = std::max(74.0, std::ceil(singleLineSize(title, Font::system(17)).width) + 30);
        // If the caller is already animating, the button would otherwise fly in from its old frame
        // instead of being uncovered in place.
        View::performWithoutAnimation([&] { deleteButton_->setFrame({b.width() - w, 0, w, b.height()}); });
    }
    setNeedsLayout();
    if (animated) {
        View::animate(
            Duration(200), [this] { layoutIfNeeded(); },
            [weak = std::weak_ptr<View>(sharedView())](bool) {
                // The button may only go once the content has slid back over it. The flag is
                // tested again because the row may have been swiped open anew while the animation
                // ran.
                auto cell = std::static_pointer_cast<TableViewCell>(weak.lock());
                if (cell && !cell->confirming_ && cell->deleteButton_) cell->deleteButton_->removeFromSuperview();
            });
    } else {
        layoutIfNeeded();
        if (!show && deleteButton_) deleteButton_->removeFromSuperview();
    }
}

// With a width of 320 and an accessory 8 by 13, the accessory sits at x 297 and y 16, and the
// content is 292 wide. A delete button 81 wide moves both left by 81 without narrowing the
// content.
void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double w = b.width(), h = b.height();
    if (backgroundView_) backgroundView_->setFrame(b);
    auto sel = selectedBackgroundView_ ? selectedBackgroundView_ : defaultSelectedBackground_;
    sel->setFrame(b);

    double shift = 0;
    if (confirming_ && deleteButton_) {
        shift = deleteButton_->frame().width();
        deleteButton_->setFrame({w - shift, 0, shift, h});
    }
    double left = editing_ ? kEditingIndent : 0;
    if (editingControl_) editingControl_->setFrame({-shift, 0, kEditingIndent, h});
    double right = w;
    // Editing hides the accessory and gives its room to the content, which then runs from 38 to
    // the right edge.
    if (shownAccessory_ && !editing_) {
        Size a = shownAccessory_->frame().size;
        double x = w - kCellMargin - a.width;
        shownAccessory_->setFrame({x - shift, std::round((h - a.height) / 2), a.width, a.height});
        shownAccessory_->setHidden(false);
        right = x - 5;
    } else if (shownAccessory_) {
        shownAccessory_->setHidden(true);
    }
    // The width comes from the edges before the shift, so text does not wrap or shorten again
    // while the row slides.
    contentView_->setFrame({left - shift, 0, std::max(0.0, right - left), h});

    // The standard content, in the content view.
    Rect c = contentView_->bounds();
    double x = kCellMargin + static_cast<double>(indentationLevel) * indentationWidth;
    // The title-and-value style has no room for an image: its labels start at the margin.
    auto image = style_ == TableViewCellStyle::Value2 ? nullptr : imageView_->image();
    imageView_->setHidden(!image);
    if (image) {
        Size s = image->size();
        imageView_->setFrame({x, std::round((c.height() - s.height) / 2), s.width, s.height});
        // An image 29 wide at x 15 puts the text at 15 + 29 + 15 = 59.
        x += s.width + kCellMargin;
    }
    double textRight = c.width() - kCellMargin;
    // Rounded up, since a frame even a fraction too narrow could cut the text short.
    auto fitted = [](const Label& l) {
        Size s = l.sizeThatFits({0, 0});
        return Size{std::ceil(s.width), std::ceil(s.height)};
    };
    switch (style_) {
        case TableViewCellStyle::Default:
            textLabel_->setFrame({x, 0, std::max(0.0, textRight - x), c.height()});
            break;
        // The detail gets its width first and the title what is left, less a gap of 8. In content
        // 292 wide with x 15, a detail 60 wide takes 217 to 277 and the title at most 194. A
        // detail that fills the row leaves the title a width of zero.
        case TableViewCellStyle::Value1: {
            Size ds = fitted(*detailTextLabel_);
            Size ts = fitted(*textLabel_);
            double detailW = std::min(ds.width, std::max(0.0, textRight - x));
            detailTextLabel_->setFrame(
                {textRight - detailW, std::round((c.height() - ds.height) / 2), detailW, ds.height});
            double textW = std::min(ts.width, std::max(0.0, textRight - detailW - 8 - x));
            textLabel_->setFrame({x, std::round((c.height() - ts.height) / 2), textW, ts.height});
            break;
        }
        // The title has a fixed column from 15 to 82 and the detail starts at 88; indentation has
        // no effect here.
        case TableViewCellStyle::Value2: {
            double labelW = 67;
            textLabel_->setFrame({kCellMargin, 0, labelW, c.height()});
            double dx = kCellMargin + labelW + 6;
            detailTextLabel_->setFrame({dx, 0, std::max(0.0, textRight - dx), c.height()});
            break;
        }
        case TableViewCellStyle::Subtitle: {
            Size ts = fitted(*textLabel_);
            // An empty detail counts as no height, so the title is centred alone. In 44 points, a
            // title of 22 with a detail of 15 starts at y 4; without the detail it starts at 11.
            Size ds = detailTextLabel_->text().empty() ? Size{} : fitted(*detailTextLabel_);
            double total = ts.height + ds.height;
            double y = std::round((c.height() - total) / 2);
            textLabel_->setFrame({x, y, std::max(0.0, textRight - x), ts.height});
            detailTextLabel_->setFrame({x, y + ts.height, std::max(0.0, textRight - x), ds.height});
            break;
        }
    }

    // The cell's own inset, when set, replaces the table's as a whole. The separator ignores the
    // shift, so it stays put while the content slides.
    EdgeInsets inset = separatorInset.value_or(tableSeparatorInset_);
    separator_->setFrame({inset.left, h - 0.5, std::max(0.0, w - inset.left - inset.right), 0.5});
    // Accessories and the editing control are added after the separator and would otherwise cover
    // it.
    bringSubviewToFront(separator_.get());
}

// --- header and footer views

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 22}), reuseIdentifier_(std::move(reuseIdentifier)) {
    contentView_ = View::make<View>();
    textLabel_ = View::make<Label>();
    // Lets a long title wrap; the grouped layout measures the height it then needs.
    textLabel_->setNumberOfLines(0);
    addSubview(contentView_);
    contentView_->addSubview(textLabel_);
}

void TableViewHeaderFooterView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_ && backgroundView_->superview() == this) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Font and colour are set on each pass because they depend on grouped_, so values set on the label
// from outside do not last.
void TableViewHeaderFooterView::layoutSubviews() {
    Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    contentView_->setFrame(b);
    if (grouped_) {
        textLabel_->setFont(Font::system(14));
        textLabel_->setTextColor(Color::withRGB255(109, 109, 114));
        Size s = textLabel_->sizeThatFits({b.width() - 30, 0});
        double h = std::ceil(s.height);
        // A footer's text starts 7 below the top, next to the rows above it; a header's ends 7
        // above the bottom, next to the rows below. In a header 50 high, text 17 high starts at
        // 26. A header too short for its text starts it at 0.
        double y = footer_ ? 7 : std::max(0.0, b.height() - h - 7);
        textLabel_->setFrame({15, y, b.width() - 30, h});
    } else {
        textLabel_->setFont(Font::boldSystem(14));
        textLabel_->setTextColor(Color::withWhite(0.2));
        textLabel_->setFrame({15, 0, b.width() - 30, b.height()});
    }
}

}  // namespace platform::ui
