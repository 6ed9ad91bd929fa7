/*
 * Builds a row of equally wide pictures and a board with a progress bar and a marker that follows
 * it. In the row, the size of topStudyUtilityArray decides the item width, and the same function
 * sizes the collection's items and the picture inside each cell. On the board, the progress view
 * reports its fill to getProgressFrame, which moves the marker. In both views createEvents
 * connects objects that createViews made, so createViews has to run first.
 */
#include "study/StudyBoardViews.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UIViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "study/CPModels.h"
#include "views/input/TzImageValueView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

namespace {

double boardScreenWidth() {
    return ui::Screen::main().bounds.width();
}

std::shared_ptr<ui::Label> boardLabel(const Rect& frame, const std::string& text, const Font& font) {
    auto label = View::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(Color::white());
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

// ---- The tool row ------------------------------------------------------------------------------

StudyUtilityCollectionViewCell::StudyUtilityCollectionViewCell(const Rect& frame) : ui::CollectionViewCell(frame) {
    // A starting size; setCpRecommandType replaces the width with the one for the current count.
    iconImageView_ = View::make<ui::ImageView>(Rect{0, 0, 83.5, 65});
    iconImageView_->setClipsToBounds(true);
    iconImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    contentView()->addSubview(iconImageView_);
}

ui::Size StudyUtilityCollectionViewCell::getContentViewSizeByDataSourceCount(long count) {
    // Also keeps the division below away from a count of zero.
    if (count <= 0) return {0, 65};
    const double gap = (count == 2 || count == 4) ? 7 : count == 3 ? 7.5 : 0;
    // The 20 is a margin of 10 at both ends. On a screen 375 wide, four items get (375 - 3 × 7 -
    // 20) / 4 = 83.5, one item gets 355, and five items, with no gap taken off, get 71.
    return {(boardScreenWidth() - static_cast<double>(count - 1) * gap - 20) / static_cast<double>(count), 65};
}

void StudyUtilityCollectionViewCell::setCpRecommandType(const std::shared_ptr<CPRecommandType>& type) {
    type_ = type;
    Rect frame = iconImageView_->frame();
    // Reads cpRecommandCount, so the count must be set before the type; with the initial count of
    // 0 the picture would be 0 wide.
    frame.size.width = getContentViewSizeByDataSourceCount(cpRecommandCount).width;
    iconImageView_->setFrame(frame);
    UIImageViewCategory::setImageWithURLStr(iconImageView_, type ? type->background : std::nullopt);
}

void GeneralTopStudyUtilityView::createViews() {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
    // Takes the size the row has at this moment. Nothing in this class resizes the collection
    // later, so the frame should be final before createViews.
    utilityMainCollectionView = View::make<ui::CollectionView>(Rect{{0, 0}, frame().size}, layout);
    utilityMainCollectionView->setScrollEnabled(false);
    utilityMainCollectionView->setBackgroundColor(Color::clear());
    utilityMainCollectionView->registerCell(StudyUtilityCollectionViewCell::kReuseIdentifier,
                                            [] { return View::make<StudyUtilityCollectionViewCell>(); });
    addSubview(utilityMainCollectionView);
}

void GeneralTopStudyUtilityView::createEvents() {
    auto self = std::dynamic_pointer_cast<GeneralTopStudyUtilityView>(sharedView());
    utilityMainCollectionView->setDataSource(self);
    utilityMainCollectionView->setDelegate(self);
}

std::shared_ptr<ui::CollectionViewCell> GeneralTopStudyUtilityView::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                           const ui::IndexPath& path) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(StudyUtilityCollectionViewCell::kReuseIdentifier, path);
    auto item = std::dynamic_pointer_cast<StudyUtilityCollectionViewCell>(cell);
    const auto index = static_cast<size_t>(path.item());
    // The collection may ask for an index from an earlier count after the array has shrunk; such a
    // cell is returned with the content it had. Replacing the array does not reload the collection
    // by itself.
    if (item && index < topStudyUtilityArray.size()) {
        // Set first, because setCpRecommandType sizes the picture from it.
        item->cpRecommandCount = static_cast<long>(topStudyUtilityArray.size());
        item->setCpRecommandType(topStudyUtilityArray[index]);
    }
    return cell;
}

std::optional<ui::Size> GeneralTopStudyUtilityView::sizeForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
    return StudyUtilityCollectionViewCell::getContentViewSizeByDataSourceCount(
        static_cast<long>(topStudyUtilityArray.size()));
}

std::optional<ui::EdgeInsets> GeneralTopStudyUtilityView::insetForSectionAtIndex(ui::CollectionView&, long section) {
    // The left inset is one of the two margins of 10 taken off in the item width; the other is
    // left over at the right end.
    return ui::EdgeInsets{0, section == 0 ? 10.0 : 0.0, 0, 0};
}

void GeneralTopStudyUtilityView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) {
    // The path goes on unchecked against the array, and its item is the index in
    // topStudyUtilityArray.
    if (auto told = delegate.lock()) told->collectionViewDidSelectItemAtIndexPath(*this, path);
}

// ---- The blackboard ----------------------------------------------------------------------------

NumberView::NumberView(const Rect& frame, std::string startText, std::string middleText, std::string endText)
    : ui::View(frame),
      startText_(std::move(startText)),
      middleText_(std::move(middleText)),
      endText_(std::move(endText)) {
    // The labels are built from left to right, and each is fitted to its text before the next is
    // made, since the next one starts at its right edge.
    startLabel_ = boardLabel(Rect{0, 0, 0, 0}, startText_, Font::boldSystem(14));
    startLabel_->sizeToFit();
    addSubview(startLabel_);
    middleLabel_ =
        boardLabel(Rect{startLabel_->frame().maxX(), 0, 0, 0}, " " + middleText_ + " ", Font::boldSystem(16));
    middleLabel_->sizeToFit();
    addSubview(middleLabel_);
    endLabel_ = boardLabel(Rect{middleLabel_->frame().maxX(), 0, 0, 0}, endText_, Font::boldSystem(14));
    endLabel_->sizeToFit();
    addSubview(endLabel_);
    UIViewCategory::setSubViewsMiddle(*this);
}

void NumberView::setMiddleLabelText(const std::string& text) {
    // middleLabelText() stays empty until this method has run; the constructor's text goes to
    // middleText_ alone.
    middleLabelText_ = text;
    middleText_ = text;
    middleLabel_->setText(text);
    // Must come before the end label is moved, or that label would be placed by the width of the
    // old text.
    middleLabel_->sizeToFit();
    Rect end = endLabel_->frame();
    end.origin.x = middleLabel_->frame().maxX();
    endLabel_->setFrame(end);
}

void BlackboardView::createViews() {
    const double width = frame().width();
    const double height = frame().height();
    const double screenWidth = boardScreenWidth();
    setBackgroundColor(Color::withRGBA(0.216, 0.463, 0.749));
    auto today = boardLabel(Rect{0, 15, 80, 15}, "今天课程：", Font::system(14));
    today->setTextAlignment(ui::TextAlignment::Right);
    addSubview(today);
    auto courses = boardLabel(Rect{today->frame().maxX() + 5, 15, 160, 15}, kCourses, Font::system(14));
    addSubview(courses);
    addSubview(View::make<TzLineView>(Rect{courses->frame().x(), courses->frame().maxY() + 3, 160, 1}, Color::white()));

    // The bar takes the bottom 14 points and the marker below starts at height - 42 and is 28
    // high, so it stands exactly on the bar: on a board 100 high the marker covers 58 to 86 and
    // the bar 86 to 100.
    auto bar = View::make<View>(Rect{0, height - 14, width, 14});
    const Color track = Color::withRGB255(113, 183, 131);
    bar->setBackgroundColor(track);
    zdProgressView = View::make<ZDProgressView>(Rect{0, 0, screenWidth, 14}, false);
    // No delegate is connected yet, so this does not move the marker, which stays at x = 0 until a
    // fill is reported after createEvents.
    zdProgressView->setProgress(0);
    zdProgressView->setBackgroundColor(track);
    zdProgressView->setBackGroundColor(track);
    zdProgressView->setBorderColor(Color::clear());
    zdProgressView->setProgressColor(Color::withRGB255(70, 184, 127));
    bar->addSubview(zdProgressView);
    auto start = boardLabel(Rect{0, 0, 30, 14}, "开学", Font::system(11));
    start->setTextAlignment(ui::TextAlignment::Right);
    bar->addSubview(start);
    auto end = boardLabel(Rect{screenWidth - 30, 0, 30, 14}, "期末", Font::system(11));
    end->setTextAlignment(ui::TextAlignment::Left);
    bar->addSubview(end);
    UIViewCategory::setSubViewsMiddle(*bar);
    addSubview(bar);

    // With empty start and end texts, just the middle label shows.
    startNumberView = View::make<NumberView>(Rect{0, height - 42, 28, 28}, "", "14", "");
    auto marker = View::make<ui::ImageView>(Rect{0, 0, 28, 28});
    marker->setImage(BaseHelperTheme::themeImageWithImageName(kMarkerPicture));
    // Index 0 puts the picture behind the labels, so the number is drawn over it.
    startNumberView->insertSubview(marker, 0);
    // The label keeps the width fitted to " 14 " in the larger bold font, so the centred alignment
    // is what puts the smaller text in its middle. setMiddleLabelText fits the label again but
    // does not repeat the centring done here.
    startNumberView->middleLabel()->setFont(Font::system(14));
    startNumberView->middleLabel()->setTextAlignment(ui::TextAlignment::Center);
    UIViewCategory::setUIViewCenter(*startNumberView->middleLabel());
    addSubview(startNumberView);
    endNumberView = View::make<NumberView>(Rect{screenWidth - 60, 10, 60, 25}, "共", "20", "周");
    addSubview(endNumberView);
}

void BlackboardView::createEvents() {
    zdProgressView->delegate = std::dynamic_pointer_cast<BlackboardView>(sharedView());
}

void BlackboardView::getProgressFrame(const Rect& fill) {
    // A fill reported before createViews has made the marker is ignored.
    if (!startNumberView) return;
    Rect marker = startNumberView->frame();
    // The fill's width serves as an x position on the board because the bar and the progress view
    // both start at x = 0. A fill 100 wide puts a marker 28 wide at 86, with its centre at 100; an
    // empty fill puts it at -14, half outside the left edge.
    marker.origin.x = fill.width() - marker.width() / 2;
    startNumberView->setFrame(marker);
}

}  // namespace quv
