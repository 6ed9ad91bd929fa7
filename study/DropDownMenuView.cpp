/*
 * Draws the drop-down filter: a bar of titled buttons with arrows, a list view that drops a grid
 * over a dimmed backdrop, and the grid's cell. The bar and the list do not know each other; each
 * reports to a weakly held delegate, which must keep the two in step. Both have a
 * currentExtendSection_ with -1 for closed, so closing means telling both. The list view has no
 * height of its own and serves as an anchor: its backdrop and collection view are put beside it in
 * its superview. Entries are not stored here but asked from the data source by row.
 */
#include "study/DropDownMenuView.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "study/CPModels.h"
#include "study/DropDownMenuDelegates.h"
#include "study/StudyLooks.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

constexpr platform::Duration kArrowTurn{300};
constexpr platform::Duration kDrop{200};

platform::ui::Rect menuScreenBounds() {
    return platform::ui::Screen::main().bounds;
}

// Compares the mode's size exactly, in the order width, height. Without a current mode the answer
// is false, and callers take their general path.
bool isScreenMode(double width, double height) {
    auto mode = BaseHelperTheme::currentScreenMode();
    return mode && mode->width == width && mode->height == height;
}

}  // namespace

// ---- DropDownMenuView ----

std::shared_ptr<DropDownMenuView> DropDownMenuView::make(const Rect& frame, std::vector<std::string> titles) {
    // Only the size of the frame counts: a frame at (0, 64) of 320 by 40 gives a bar at (0, 0) of
    // the same size, which the owner then places.
    return BaseView::create<DropDownMenuView>(Rect{{0, 0}, frame.size}, std::move(titles));
}

DropDownMenuView::DropDownMenuView(const Rect& frame, std::vector<std::string> titles)
    : BaseView(frame), titles_(std::move(titles)) {}

void DropDownMenuView::createViews() {
    setBackgroundColor(Color::white());
    const double w = frame().width();
    const double h = frame().height();
    const size_t n = titles_.size();
    // Each section gets an equal share: a bar 300 wide with 3 titles has sections of 100. Without
    // titles the division is avoided and the loop makes nothing.
    const double s = n ? w / static_cast<double>(n) : w;
    for (size_t i = 0; i < n; ++i) {
        const double x = s * static_cast<double>(i);
        auto button = View::make<platform::ui::Button>(Rect{x, 1, s, h - 2}, platform::ui::ButtonType::Custom);
        // The tag carries the section's index: sectionBtnTouch takes the base off again, and
        // turnArrow finds the arrow through its own base. The two bases must lie further apart
        // than the number of sections, or a button and an arrow would share a tag.
        button->setTag(kButtonTagBase + static_cast<int64_t>(i));
        button->setAttributedTitle(buttonAttibutedStringTitleWithString(titles_[i]));
        button->setTitleColor(Color::black());
        button->titleLabel()->setFont(Font::system(14));
        addSubview(button);
        // In a section from 100 to 200 the arrow spans 175 to 198, and in a bar 40 high it begins
        // at y 7.5. It is added after the button and so lies over it.
        auto arrow = View::make<platform::ui::ImageView>(Rect{x + s - 25, (h - 25) / 2, 23, 23});
        arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowDown));
        arrow->setContentMode(platform::ui::ContentMode::ScaleToFill);
        arrow->setTag(kArrowTagBase + static_cast<int64_t>(i));
        addSubview(arrow);
        // Lines stand only between sections, so 3 sections get 2 of them, at 100 and 200 in a bar
        // 300 wide.
        if (i + 1 < n)
            layer().addSublayer(creatSeparatorLineWithColor(Color::withRGB255(239, 239, 243),
                                                            Point{s * static_cast<double>(i + 1), h / 2}));
        buttonArray_.push_back(button);
    }
    auto bottom = View::make<platform::ui::ImageView>(Rect{0, h - 1, w, 1});
    bottom->setBackgroundColor(Color::withRGBA(0.957, 0.961, 0.961));
    addSubview(bottom);
}

void DropDownMenuView::createEvents() {
    for (const auto& button : buttonArray_)
        button->addAction(platform::ui::TouchUpInside, weakly(&DropDownMenuView::sectionBtnTouch));
    // The recogniser gets no action. It is there for its delegate question, shouldReceiveTouch,
    // which notes where the bar stands.
    tap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap_->delegate = std::dynamic_pointer_cast<DropDownMenuView>(sharedView());
    addGestureRecognizer(tap_);
}

// "全部" and the plain look show the title as it is; other titles get "(全)" behind them, so "小学"
// becomes "小学(全)".
platform::ui::AttributedString DropDownMenuView::buttonAttibutedStringTitleWithString(const std::string& title) {
    if (title == kAll || DropDownLook::current().plainTitles) {
        platform::ui::AttributedString plain(title);
        // Ranges count UTF-16 units, not bytes: "全部" is 6 bytes in UTF-8 but 2 units, and a range
        // made from the byte count would run past the text.
        plain.addFont(Font::system(14), platform::text::Range{0, platform::text::utf16Length(title)});
        plain.addColor(Color::black(), platform::text::Range{0, platform::text::utf16Length(title)});
        return plain;
    }
    double size = 14;
    // On these two screen sizes "幼儿园" with 3 units is set at 12, while "小学" with 2 stays at 14.
    // The added "(全)" is not counted.
    if ((isScreenMode(640, 960) || isScreenMode(640, 1136)) && platform::text::utf16Length(title) > 2) size = 12;
    return BaseHelperText::setSourceString(title + "(全)", "(全)", Font::system(size - 1), Color::black(),
                                           Font::system(size), Color::black());
}

void DropDownMenuView::changeShowButtonTitleWithTitleArray(const std::vector<std::string>& titles) {
    // The shorter of the two lists sets the end: surplus titles are ignored, and buttons without a
    // new title keep theirs.
    for (size_t i = 0; i < titles.size() && i < buttonArray_.size(); ++i)
        buttonArray_[i]->setAttributedTitle(buttonAttibutedStringTitleWithString(titles[i]));
}

// Renames the button of the section opened last, then forgets it, so a second call without another
// opening changes nothing. The range test also covers the state -1.
void DropDownMenuView::updateMenuButtonTitle(const std::string& title) {
    if (currentButtonTitleTag_ >= 0 && currentButtonTitleTag_ < static_cast<long>(buttonArray_.size()))
        buttonArray_[static_cast<size_t>(currentButtonTitleTag_)]->setAttributedTitle(
            buttonAttibutedStringTitleWithString(title));
    currentButtonTitleTag_ = -1;
}

void DropDownMenuView::turnArrow(long section, bool up) {
    auto arrow = std::dynamic_pointer_cast<platform::ui::ImageView>(viewWithTag(kArrowTagBase + section));
    if (!arrow) return;
    View::animate(kArrowTurn,
                  [&] { arrow->setImage(BaseHelperTheme::themeImageWithImageName(up ? kArrowUp : kArrowDown)); });
}

void DropDownMenuView::updateCurrentIVState() {
    // The arrow is turned first, while currentExtendSection_ still tells which one points up.
    if (currentExtendSection_ != -1) turnArrow(currentExtendSection_, false);
    hideExtendedChooseView();
}

// With section 0 open, a tap on 2 turns arrow 0 down and arrow 2 up and reports 2. Another tap on
// 2 turns its arrow down and closes instead of opening.
void DropDownMenuView::sectionBtnTouch(platform::ui::Control& button) {
    const long k = static_cast<long>(button.tag() - kButtonTagBase);
    if (currentExtendSection_ != -1) turnArrow(currentExtendSection_, false);
    if (k == currentExtendSection_) {
        hideExtendedChooseView();
    } else {
        currentExtendSection_ = k;
        currentButtonTitleTag_ = k;
        turnArrow(k, true);
    }
    // Told last, because the host asks the bar during this call whether it is open and must find
    // the new state.
    if (auto delegate = downMenuDelegate.lock())
        delegate->pullDownMenuButtonAction(currentExtendSection_, 1, listViewOrigin_);
}

std::shared_ptr<platform::ui::ShapeLayer> DropDownMenuView::creatSeparatorLineWithColor(const Color& colour,
                                                                                        Point position) {
    auto line = platform::ui::ShapeLayer::make();
    platform::ui::Path path;
    // A stroke of width 1 reaches half a unit to each side of its path, so a path at x 0.5 just
    // fills the layer, which is 1 wide. For the position (100, 20) the layer spans 99.5 to 100.5
    // and 5 to 35.
    path.moveTo({0.5, 0});
    path.lineTo({0.5, 30});
    line->path = path;
    line->setFillColor(std::nullopt);
    line->setStrokeColor(colour);
    line->setLineWidth(1);
    line->setFrame(Rect{position.x - 0.5, position.y - 15, 1, 30});
    return line;
}

// Used for its side effect: it records the point under the bar and always refuses the touch, so
// the recogniser never takes a tap meant for a button. A bar 40 high at y 64 of the root view
// gives y 64 - 64 + 40 = 40. Without a root view the bar's own frame stands in.
bool DropDownMenuView::shouldReceiveTouch(platform::ui::GestureRecognizer&, const platform::ui::Touch&) {
    auto window = platform::ui::Application::shared()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    const Point at = root ? convertPoint(Point{0, 0}, root->view().get()) : frame().origin;
    listViewOrigin_ = Point{at.x, at.y - 64 + frame().height()};
    return false;
}

// ---- DropDownListView ----

std::shared_ptr<DropDownListView> DropDownListView::make(Point origin, double height) {
    // The view gets height 0, and the given height is kept only as the measure for the grid.
    return BaseView::create<DropDownListView>(Rect{origin.x, origin.y, menuScreenBounds().width(), 0}, height);
}

DropDownListView::DropDownListView(const Rect& frame, double height)
    : BaseView(frame), height_(height), origin_(frame.origin) {}

void DropDownListView::createViews() {
    setBackgroundColor(Color::white());
    const auto screen = menuScreenBounds();
    // Made with the view although it is shown later, since the host puts the bar on it before the
    // list opens. It starts fully clear, so the first opening has something to fade from.
    backGroundView_ = View::make<View>(Rect{origin_.x, 0, screen.width(), screen.height()});
    backGroundView_->setBackgroundColor(Color::withWhite(0, 0));
}

void DropDownListView::createEvents() {
    backGroundView_->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&DropDownListView::backgroundTapped)));
}

std::shared_ptr<platform::ui::CollectionView> DropDownListView::mainCollectionView() {
    // Made at the first request and then reused with its data source and cell type set, so whoever
    // changes the entries has to reload it.
    if (grid_) return grid_;
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    grid_ = View::make<platform::ui::CollectionView>(Rect{0, 0, frame().width(), height_}, layout);
    grid_->setBackgroundColor(Color::white());
    grid_->setScrollEnabled(true);
    auto self = std::dynamic_pointer_cast<DropDownListView>(sharedView());
    grid_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self));
    grid_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(self));
    grid_->registerCell(kCellIdentifier, [] { return View::make<DropDownListCell>(); });
    return grid_;
}

void DropDownListView::menuTappedShowDropDownListView(long, long section, Point backGroundViewOrigin) {
    if (section == -1) {
        hideExtendedChooseView();
        return;
    }
    // The origin must be stored before gridStep, which works out the grid's height from it. The
    // backdrop goes first so that the grid, added later, lies over it. A change of section while
    // open runs both steps again and the grid drops anew from height 0.
    newOrigin_ = backGroundViewOrigin;
    currentExtendSection_ = section;
    backdropStep(true);
    gridStep(true);
}

void DropDownListView::hideExtendedChooseView() {
    // Closing can be asked for twice in a row, by the host and then by the report of section -1;
    // the second call ends here and starts no further animation.
    if (currentExtendSection_ == -1) return;
    currentExtendSection_ = -1;
    backdropStep(false);
    gridStep(false);
}

void DropDownListView::backdropStep(bool show) {
    auto backdrop = backGroundView_;
    if (show) {
        if (View* holder = superview()) {
            holder->addSubview(backdrop);
            // Adding the backdrop puts it on top of its siblings, so this view is added again to
            // come back above it.
            holder->addSubview(sharedView());
        }
        View::animate(kDrop, [backdrop] { backdrop->setBackgroundColor(Color::withWhite(0, 0.3)); });
    } else {
        // The backdrop leaves its parent only when the fade has ended, or the fade would not be
        // seen. The lambdas hold their own pointer and keep it alive until then.
        View::animate(
            kDrop, [backdrop] { backdrop->setBackgroundColor(Color::withWhite(0, 0)); },
            [backdrop](bool) { backdrop->removeFromSuperview(); });
    }
}

void DropDownListView::gridStep(bool show) {
    auto grid = mainCollectionView();
    // As this view has height 0, its lower edge equals its y, and the grid begins just where the
    // host has moved the view. Opening grows the height from 0, closing shrinks it back and then
    // takes the grid out.
    const double y = frame().maxY();
    const double w = frame().width();
    if (show) {
        grid->setFrame(Rect{0, y, w, 0});
        if (View* holder = superview()) holder->addSubview(grid);
        const double height = collectionViewHeight();
        View::animate(kDrop, [grid, y, w, height] { grid->setFrame(Rect{0, y, w, height}); });
    } else {
        View::animate(
            kDrop,
            [grid, y, w] {
                grid->setFrame(Rect{0, y, w, 0});
            },
            [grid](bool) { grid->removeFromSuperview(); });
    }
}

// Closes its own parts before it reports, so the delegate has only the bar left to restore.
void DropDownListView::backgroundTapped() {
    hideExtendedChooseView();
    if (auto delegate = dropDownDelegate.lock()) delegate->tapBgViewUpdateIVStatus();
}

// In general 5 less than the nominal height, 155 for 160. On the 640 by 960 size an origin at y 40
// gets the full height. Otherwise, with a screen height of 480, an origin above y 237 leaves more
// than 110 free and gets 120. Below that the entries decide, three to a row of 50: 5 entries need
// 2 rows and get 105, while 7 need 3 rows and are held at 110.
double DropDownListView::collectionViewHeight() {
    if (!isScreenMode(640, 960)) return height_ - 5;
    if (newOrigin_.y == 40) return height_;
    const double screenHeight = menuScreenBounds().height();
    if (screenHeight - newOrigin_.y - 49 - 64 - 20 > 110) return 120;
    auto source = dropDownDataSource.lock();
    // Without a data source the count is 0, which leaves a height of 5.
    const long n = source ? source->numberOfRowsInSection(0) : 0;
    const long rows = n / 3 + (n % 3 ? 1 : 0);
    return rows * 50 > 110 ? 110 : static_cast<double>(rows * 50 + 5);
}

long DropDownListView::numberOfItemsInSection(platform::ui::CollectionView&, long section) {
    auto source = dropDownDataSource.lock();
    return source ? source->numberOfRowsInSection(section) : 0;
}

// The identifier must be the one registered in mainCollectionView. If the data source is gone, the
// cell is returned unfilled.
std::shared_ptr<platform::ui::CollectionViewCell> DropDownListView::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& path) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path);
    if (auto choice = std::dynamic_pointer_cast<DropDownListCell>(cell)) {
        if (auto source = dropDownDataSource.lock())
            choice->setCpCategoryModel(source->downListViewWithObject(view, path));
    }
    return cell;
}

void DropDownListView::didSelectItemAtIndexPath(platform::ui::CollectionView& view,
                                                const platform::ui::IndexPath& path) {
    if (auto delegate = dropDownDelegate.lock()) delegate->didSelectItemWithView(*this, view, path);
}

// ---- DropDownListCell ----

DropDownListCell::DropDownListCell(const Rect& frame) : platform::ui::CollectionViewCell(frame) {
    button_ = View::make<platform::ui::Button>(Rect{0, 0, 80, 40}, platform::ui::ButtonType::Custom);
    button_->setBackgroundColor(Color::white());
    button_->layer().setCornerRadius(4);
    button_->setClipsToBounds(true);
    button_->layer().setBorderWidth(1);
    button_->layer().setBorderColor(Color::withWhite(0.906));
    button_->setTitleColor(Color::withWhite(0.314));
    button_->titleLabel()->setFont(Font::system(15));
    // The button only draws the entry. Were it to take touches, a tap would end in it and not
    // select the cell.
    button_->setUserInteractionEnabled(false);
    contentView()->addSubview(button_);
}

// Cells are reused, so font, title colour and border are set for chosen and unchosen entries
// alike. A null model is stored, but the look stays as it was. Names over 4 UTF-16 units get the
// smaller font: "幼儿园" with 3 keeps 15.
void DropDownListCell::setCpCategoryModel(const std::shared_ptr<CPCategoryModel>& model) {
    model_ = model;
    if (!model) return;
    button_->titleLabel()->setFont(Font::system(platform::text::utf16Length(model->category) > 4 ? 14 : 15));
    const Color colour = model->isSelected ? BaseHelperTheme::currentThemeColor() : Color::withWhite(0.314);
    button_->setTitleColor(colour);
    button_->layer().setBorderColor(model->isSelected ? BaseHelperTheme::currentThemeColor() : Color::withWhite(0.906));
    button_->setTitle(model->category);
}

}  // namespace quv
