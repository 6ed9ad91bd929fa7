/*
 * Shows a drop-down grid of class names over the whole screen and reports the one tapped. Both
 * constructors go through build, which lays a clear tap-to-close layer under a scroll view and has
 * reloadItems fill that with one box per class. The index captured by each box's tap recognizer
 * leads to didSelectItemAtIndex, which calls selectBlock and then dismiss. The boxes and the
 * classes share one index, so the two lists have to change together.
 */
#include "circles/SelectClassView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "session/BasicModuleData.h"
#include "views/shapes/CornerRadiusView.h"

namespace quv {

namespace ui = platform::ui;

namespace {
const ui::Color kClassItemGrey = ui::Color::withWhite(0.533);
constexpr platform::Duration kClassGridAnimation{200};
}  // namespace

// Seven classes give 2 * 45 + 40 = 130; on a screen 667 high the cap is (667 - 64) * 0.5 = 301.5,
// and what goes beyond it is reached by scrolling.
double SelectClassView::gridHeightForClassCount(size_t count, double screenHeight) {
    double height = static_cast<double>(count / 3) * 45;
    if (count % 3 != 0) height += 40;
    return std::min(height, (screenHeight - 64) * 0.5);
}

SelectClassView::SelectClassView() : View(ui::Screen::main().bounds) {
    build();
}

SelectClassView::SelectClassView(const ui::Rect& gridFrame, std::vector<std::shared_ptr<ClassModel>> classes)
    : View(ui::Screen::main().bounds), gridFrame_(gridFrame), classes_(std::move(classes)) {
    build();
}

// The layer goes in before the grid so that the grid lies above it and gets its own taps.
// reloadItems comes last because it adds the boxes to myCollectionView.
void SelectClassView::build() {
    backgroundView = View::make<ui::Control>(ui::Screen::main().bounds);
    backgroundView->setBackgroundColor(ui::Color::clear());
    backgroundView->addAction(ui::TouchUpInside, [this](ui::Control&) { dismiss(); });
    addSubview(backgroundView);
    myCollectionView = View::make<ui::ScrollView>(gridFrame_);
    myCollectionView->setBackgroundColor(ui::Color::white());
    // Clipping hides the boxes while show has the grid folded to height 0; without it they would
    // be drawn below the edge.
    myCollectionView->setClipsToBounds(true);
    addSubview(myCollectionView);
    reloadItems();
}

// The grid keeps the frame it was created with; only the boxes and the scrollable height follow
// the new classes.
void SelectClassView::setArrayOfClassModel(std::vector<std::shared_ptr<ClassModel>> classes) {
    classes_ = std::move(classes);
    reloadItems();
}

// Items of 93 x 30 in rows from the left, 10 from the edges and apart.
void SelectClassView::reloadItems() {
    for (const auto& item : items_) item->removeFromSuperview();
    items_.clear();
    const double width = gridFrame_.width();
    // n boxes need n * 93 + (n - 1) * 10, hence the one spacing added before dividing. A width of
    // 320 gives 310 / 103, so 3 per row; the floor of 1 keeps an empty frame from dividing by zero
    // below.
    const auto perRow =
        std::max<size_t>(1, static_cast<size_t>((width - 2 * kInset + kLineSpacing) / (kItemWidth + kLineSpacing)));
    // The width left over is spread between the boxes: at 320 it is (300 - 279) / 2 = 10.5, so the
    // last box ends at the right inset.
    const double gap =
        perRow > 1 ? (width - 2 * kInset - static_cast<double>(perRow) * kItemWidth) / static_cast<double>(perRow - 1)
                   : 0;
    for (size_t i = 0; i < classes_.size(); ++i) {
        const double x = kInset + static_cast<double>(i % perRow) * (kItemWidth + gap);
        const double y = kInset + static_cast<double>(i / perRow) * (kItemHeight + kLineSpacing);
        auto box = View::make<CornerRadiusView>(ui::Rect{x, y, kItemWidth, kItemHeight});
        box->setTag(kBoxTag);
        box->setBackgroundColor(ui::Color::white());
        box->setViewBorderWidth(0.5);
        box->setViewborderColor(kClassItemGrey);
        box->setViewCornerRadius(5);
        auto label = box->label();
        label->setFont(ui::Font::system(14));
        label->setTextColor(kClassItemGrey);
        label->setLineBreakMode(ui::LineBreakMode::TruncateMiddle);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setText(classes_[i] ? classes_[i]->name : "");
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        tap->addTarget([this, i](ui::GestureRecognizer&) { didSelectItemAtIndex(i); });
        box->addGestureRecognizer(tap);
        myCollectionView->addSubview(box);
        items_.push_back(box);
    }
    // Rounds up to count a row begun: 7 classes at 3 per row make 3 rows and a content height of
    // 10 + 3 * 40 = 130.
    const size_t rows = (classes_.size() + perRow - 1) / perRow;
    myCollectionView->setContentSize({width, kInset + static_cast<double>(rows) * (kItemHeight + kLineSpacing)});
}

void SelectClassView::didSelectItemAtIndex(size_t index) {
    if (index >= items_.size()) return;
    const auto& box = items_[index];
    box->setViewborderColor(BaseHelperTheme::currentThemeColor());
    box->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    box->label()->setTextColor(ui::Color::white());
    // selectBlock may drop the owner's last reference to this view, and dismiss still needs it.
    auto keep = shared_from_this();
    if (selectBlock) selectBlock(classes_[index]);
    dismiss();
}

void SelectClassView::show() {
    if (showBlock) showBlock();
    if (auto window = ui::Window::keyWindow()) window->addSubview(std::static_pointer_cast<View>(shared_from_this()));
    // The grid is folded without animation first, so that the animation has a height of 0 to start
    // from.
    ui::Rect folded = gridFrame_;
    folded.size.height = 0;
    myCollectionView->setFrame(folded);
    View::animate(kClassGridAnimation, [this] { myCollectionView->setFrame(gridFrame_); });
}

void SelectClassView::dismiss() {
    // Runs as the fade begins, before the view has left the window; after a choice it follows
    // selectBlock.
    if (dissMissBlock) dissMissBlock();
    View::animate(
        kClassGridAnimation, [this] { setAlpha(0); }, whileShown([this](bool) { removeFromSuperview(); }));
}

}  // namespace quv
