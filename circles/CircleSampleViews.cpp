/*
 * Lays out the grid, rows and comment head of the circle samples by hand, with fixed offsets and
 * fixed texts. Shared helpers make the pictures, wrapped paragraphs and like and comment counters,
 * and the cell and head classes place them. A builder method adds the subviews first and then sets
 * the view's own frame, from which the screens get row and header heights. Heights that depend on
 * text are measured before the frame is set, so the order inside a builder matters. Taps leave
 * through delegates that are locked at the moment of the tap.
 */
#include "circles/CircleSampleViews.h"

#include <cmath>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "images/GridPhotoCollectionView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;

namespace circle_samples {

// Measures the text at the given width without a height limit and makes the label exactly that
// high, so callers can read frame().height() to size the row around it. The measured font size and
// width must be the ones the label uses, or lines would be cut off.
std::shared_ptr<ui::Label> paragraph(double x, double y, double width, const std::string& text, double size) {
    // Rounded up, because a label even a fraction too low can lose its last line: a measured 50.2
    // becomes 51.
    const double height = std::ceil(ui::measureText(text, ui::Font::system(size), {width, ui::kUnlimited}).height);
    auto text_label = BaseHelperText::plainLabel({x, y, width, height}, text, size, ui::Color::gray());
    // Zero lifts the limit on the number of lines; the label would otherwise stay on one line.
    text_label->setNumberOfLines(0);
    text_label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    return text_label;
}

}  // namespace circle_samples

namespace {

// These components run from 0 to 1, unlike the 0 to 255 of withRGB255 used for the backgrounds.
const ui::Color kSampleNameColour = ui::Color::withRGBA(0.095, 0.693, 0.509);
constexpr const char* kSampleName = "林小雨妈妈";
constexpr const char* kSampleComment =
    "孩子最近写作业总是拖拉，我们约好每天先玩二十分钟再写，效果比催促好多了，分享给大家。";
constexpr const char* kSampleFatherText =
    "周末带孩子去爬山，一路上他问了好多问题：树为什么会长高，云为什么会飘。陪孩子走一段路，比讲很多道理更有用。";
constexpr const char* kSampleSchoolText =
    "学校这学期开设了阅读课，每周两节，孩子们轮流分享自己读过的书，老师说大家的表达能力进步很快。";
constexpr const char* kSampleEducationComment = "阅读习惯要从小培养，家长以身作则最重要。";

// Rows are made without being told their table's width, so they lay themselves out for the whole
// width of the main screen.
double sampleWidth() {
    return ui::Screen::main().bounds.width();
}

// The sample picture, cut to a circle or rounded by the radius.
std::shared_ptr<ui::ImageView> samplePicture(const ui::Rect& frame, double radius) {
    auto picture = ui::View::make<ui::ImageView>(frame);
    picture->setImage(BaseHelperTheme::themeImageWithImageName("person_chat"));
    picture->layer().setCornerRadius(radius);
    // Without clipping, the square picture would still be drawn over the rounded corners.
    picture->setClipsToBounds(true);
    picture->setBackgroundColor(ui::Color::clear());
    return picture;
}

// A white frame holding the circular sample picture.
std::shared_ptr<ui::View> sampleFramedPicture(const ui::Rect& frame, double cornerRadius) {
    auto holder = ui::View::make<ui::View>(frame);
    holder->setBackgroundColor(ui::Color::white());
    holder->layer().setCornerRadius(cornerRadius);
    holder->setClipsToBounds(true);
    // Half the width gives a circle only for a square frame, and the callers pass 50 by 50 and 45
    // by 45. The picture must stay the holder's first subview, since the grid cell fetches it from
    // there.
    holder->addSubview(samplePicture({0, 0, frame.width(), frame.height()}, frame.width() / 2));
    return holder;
}

// The width a counter text gets: rounded up and at most 70, so 40.3 becomes 41 and 85 becomes 70.
// sampleCounters and samplePlaceCounters both use it, which keeps the labels and the width of
// their group in step.
double sampleTextWidth(const std::string& text, double size) {
    return std::min(70.0, std::ceil(ui::singleLineSize(text, ui::Font::system(size)).width));
}

// The counter group: a heart and the likes, a bubble and the comments.
// `heart` and `bubble` are made by the caller (pictures or buttons).
std::shared_ptr<ui::View> sampleCounters(const std::shared_ptr<ui::View>& heart,
                                         const std::shared_ptr<ui::View>& bubble, const std::string& likes,
                                         const std::string& comments, const ui::Rect& frame) {
    // Lays the parts out from left to right. With likes 30 wide the heart covers 0 to 15, the
    // likes 20 to 50, the bubble 60 to 75, and the comments start at 80. The content is thus 50
    // wider than the two texts together.
    auto group = ui::View::make<ui::View>(frame);
    group->setBackgroundColor(ui::Color::clear());
    heart->setFrame({0, 0, 15, 15});
    group->addSubview(heart);
    const double likesWidth = sampleTextWidth(likes, 12);
    group->addSubview(BaseHelperText::plainLabel({20, 0, likesWidth, 15}, likes, 12, ui::Color::gray()));
    bubble->setFrame({20 + likesWidth + 10, 0, 15, 15});
    group->addSubview(bubble);
    const double commentsWidth = sampleTextWidth(comments, 12);
    group->addSubview(BaseHelperText::plainLabel({bubble->frame().maxX() + 5, 0, commentsWidth, 15}, comments, 12,
                                                 ui::Color::gray()));
    return group;
}

// Places the group `extra` wider than its texts, `margin` from the right edge.
void samplePlaceCounters(ui::View& group, const std::string& likes, const std::string& comments, double extra,
                         double margin, double rightEdge) {
    // Of the frame given earlier only y survives; x, width and height are set anew, which is why
    // callers may pass 0 for x and width. Texts of 30 and 40 with extra 50, margin 10 and right
    // edge 320 give a width of 120 and x = 190, so the group ends at 310.
    const double width = sampleTextWidth(likes, 12) + sampleTextWidth(comments, 12) + extra;
    const ui::Rect frame = group.frame();
    group.setFrame({rightEdge - width - margin, frame.y(), width, 15});
}

// Made without a frame, because sampleCounters gives both symbols their place and size.
std::shared_ptr<ui::ImageView> sampleIcon(const BaseHelperTheme::ImagePtr& image) {
    auto icon = ui::View::make<ui::ImageView>();
    icon->setImage(image);
    return icon;
}

void sampleClear(ui::View& view) {
    // Works on a copy of the list, since removing a subview changes the view's own list during the
    // loop.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}

}  // namespace

// ---- The grid of recommended circles ----

RecommendCirclesCollectionCellCollectionViewCell::RecommendCirclesCollectionCellCollectionViewCell() = default;

// Clears the cell first, because the collection hands out used cells that still hold the content
// of their last turn; without that, the layers would pile up.
void RecommendCirclesCollectionCellCollectionViewCell::creatRecommendCirclesListView() {
    sampleClear(*contentView());
    auto container = ui::View::make<ui::View>(ui::Rect{2, 5, 60, 85});
    container->setBackgroundColor(ui::Color::clear());
    auto frame = sampleFramedPicture({5, 0, 50, 50}, 5);
    // Relies on sampleFramedPicture adding the picture as the holder's first subview; with another
    // view there the cast would give null.
    rCirclesImageView = std::dynamic_pointer_cast<ui::ImageView>(frame->subviews().front());
    container->addSubview(frame);
    rCirclesTitleLabel = BaseHelperText::plainLabel({0, 55, 60, 20}, "亲子拓展", 13, ui::Color::black());
    rCirclesTitleLabel->setTextAlignment(ui::TextAlignment::Center);
    container->addSubview(rCirclesTitleLabel);
    contentView()->addSubview(container);
}

// Answers the collection's questions and passes taps on to the owner's delegate. It holds a plain
// reference to the owner, which creates it and keeps it in items_, so it must not outlive that
// view.
class RecommendedCirclesCollectionView::Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    explicit Items(RecommendedCirclesCollectionView& owner) : owner_(owner) {}
    long numberOfItemsInSection(ui::CollectionView&, long) override { return kItems; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collection,
                                                                   const ui::IndexPath& path) override {
        auto cell = std::dynamic_pointer_cast<RecommendCirclesCollectionCellCollectionViewCell>(
            collection.dequeueReusableCellWithReuseIdentifier(
                RecommendCirclesCollectionCellCollectionViewCell::kReuseIdentifier, path));
        // Filled again at every request, for new and reused cells alike. The cast gives null if
        // the identifier is registered for another cell class, and that null is then returned.
        if (cell) cell->creatRecommendCirclesListView();
        return cell;
    }
    void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) override {
        // Locked for each tap: with no delegate, or one already destroyed, the tap is dropped.
        if (auto target = owner_.delegate.lock()) target->didCollectionViewSelectItemAtIndexPath(path);
    }

private:
    RecommendedCirclesCollectionView& owner_;
};

// Builds the collection and connects it before it is shown. The collection's size is copied from
// the frame given here, and the constructor sets up nothing that follows a later change.
RecommendedCirclesCollectionView::RecommendedCirclesCollectionView(const ui::Rect& frame) : View(frame) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->itemSize = {60, 85};
    layout->sectionInset = {5, 5, 5, 5};
    layout->scrollDirection = ui::CollectionViewScrollDirection::Vertical;
    circlesCollectionView =
        ui::View::make<BasePhotoCollectionView>(ui::Rect{0, 0, frame.width(), frame.height()}, layout);
    // With scrolling off, an item laid out below the frame could not be reached; keep this in mind
    // before raising kItems.
    circlesCollectionView->setScrollEnabled(false);
    circlesCollectionView->setBackgroundColor(ui::Color::withRGB255(249, 248, 247));
    // The identifier must match the one used when dequeuing, and the registration has to be in
    // place before the collection asks for its first cell.
    circlesCollectionView->registerCell(RecommendCirclesCollectionCellCollectionViewCell::kReuseIdentifier, [] {
        return ui::View::make<RecommendCirclesCollectionCellCollectionViewCell>();
    });
    items_ = std::make_shared<Items>(*this);
    circlesCollectionView->setDataSource(items_);
    circlesCollectionView->setDelegate(items_);
    addSubview(circlesCollectionView);
}

RecommendedCirclesCollectionView::~RecommendedCirclesCollectionView() = default;

// ---- Topic and comment rows ----

ClirclesHomeTableViewCell::ClirclesHomeTableViewCell() {
    // A start height only; the builder called next sets the real one.
    setFrame({0, 0, sampleWidth(), 44});
}

// Like the other builders of this cell, it adds subviews without clearing old ones, so call one
// builder once on a fresh cell; a second call would draw over the first. The picture ends at y =
// 50 and the row at 55.
void ClirclesHomeTableViewCell::creatTopicsListView() {
    const double w = sampleWidth();
    contentView()->addSubview(sampleFramedPicture({10, 5, 45, 45}, 0));
    contentView()->addSubview(BaseHelperText::plainLabel({65, 5, 150, 20}, "高考营养", 15, ui::Color::black()));
    contentView()->addSubview(BaseHelperText::plainLabel({w - 50, 5, 70, 20}, "10-27", 13, ui::Color::gray()));
    contentView()->addSubview(
        BaseHelperText::plainLabel({60, 30, 220, 20}, "话题内容话题内容话题内容话题内容", 14, ui::Color::gray()));
    setFrame({0, 0, w, 55});
}

void ClirclesHomeTableViewCell::creatCommentsListView() {
    const double w = sampleWidth();
    contentView()->addSubview(samplePicture({10, 5, 50, 50}, 25));
    contentView()->addSubview(BaseHelperText::plainLabel({65, 5, 120, 20}, kSampleName, 15, kSampleNameColour));
    contentView()->addSubview(
        BaseHelperText::plainLabel({w - 100, 5, 95, 20}, "2014/10/10 9:00", 12, ui::Color::gray()));
    // Fixed at 40 high and two lines, unlike paragraph(), so a longer comment does not make the
    // row grow. It runs from 65 to 15 before the right edge.
    auto text = BaseHelperText::plainLabel({65, 35, w - 60 - 20, 40}, kSampleComment, 13, ui::Color::gray());
    text->setNumberOfLines(2);
    text->setLineBreakMode(ui::LineBreakMode::CharWrap);
    contentView()->addSubview(text);
    auto counters = creatCellCommentViewAndLikeImageView("2000", "200000", {0, text->frame().maxY() + 5, 0, 15});
    contentView()->addSubview(counters);
    // The text ends at 35 + 40 = 75, the counters cover 80 to 95, and the row is 40 + 65 = 105
    // high, which leaves 10 below them.
    setFrame({0, 0, w, text->frame().height() + 65});
}

void ClirclesHomeTableViewCell::creatInterestedCirclesList() {
    const double w = sampleWidth();
    auto holder = ui::View::make<ui::View>(ui::Rect{10, 5, 45, 45});
    holder->setBackgroundColor(ui::Color::white());
    holder->addSubview(samplePicture({0, 0, 45, 45}, 22));
    contentView()->addSubview(holder);
    // Added after the picture so that it is drawn on top of it. It covers x 46 to 64 and y -4 to
    // 14, over the picture's upper right corner at (55, 5); radius 9 on 18 by 18 makes it round.
    badgeBtn = ui::View::make<ui::Button>(ui::Rect{46, -4, 18, 18});
    badgeBtn->setBackgroundColor(ui::Color::red());
    badgeBtn->layer().setCornerRadius(9);
    badgeBtn->setTitle(std::to_string(90));
    badgeBtn->setTitleColor(ui::Color::white());
    badgeBtn->titleLabel()->setFont(ui::Font::system(11));
    contentView()->addSubview(badgeBtn);
    contentView()->addSubview(BaseHelperText::plainLabel({65, 5, 150, 20}, "高考营养", 15, ui::Color::black()));
    const std::string members = "5555人";
    const double membersWidth = sampleTextWidth(members, 12);
    // Placed from the right by its own width: 40 wide on a screen of 320, it runs from 270 to 310.
    auto count =
        BaseHelperText::plainLabel({w - 10 - membersWidth, 5, membersWidth, 20}, members, 12, ui::Color::gray());
    count->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(count);
    contentView()->addSubview(
        BaseHelperText::plainLabel({65, 30, 200, 20}, "小孩子不吃饭怎么办？？？？", 13, ui::Color::gray()));
    setFrame({0, 0, w, 55});
}

// The version for display only, with pictures that take no taps; creatCellCommentAndLikeButtonView
// makes the same group with buttons.
std::shared_ptr<ui::View> ClirclesHomeTableViewCell::creatCellCommentViewAndLikeImageView(const std::string& likes,
                                                                                          const std::string& comments,
                                                                                          const ui::Rect& frame) {
    auto group =
        sampleCounters(sampleIcon(BaseHelperTheme::imageFromBundle(std::string("Circles"), "un_love_icons")),
                       sampleIcon(BaseHelperTheme::themeImageWithImageName("comment_image")), likes, comments, frame);
    // With extra 35 and margin 20 the comment count ends 5 before the screen's right edge: texts
    // of 30 and 40 on 320 put the group at x = 195, and its content is 120 wide.
    samplePlaceCounters(*group, likes, comments, 35, 20, sampleWidth());
    return group;
}

std::shared_ptr<ui::View> ClirclesHomeTableViewCell::creatCellCommentAndLikeButtonView(const std::string& likes,
                                                                                       const std::string& comments,
                                                                                       const ui::Rect& frame) {
    likeChanButton =
        NbButton::buttonWithFrame({0, 0, 15, 15}, 0, weakly(&ClirclesHomeTableViewCell::didPointChanButtonAction));
    likeChanButton->setImage(BaseHelperTheme::imageFromBundle(std::string("Circles"), "un_love_icons"));
    // Only assigns the picture for the selected state. Neither this method nor
    // didPointChanButtonAction selects the button.
    likeChanButton->setImage(BaseHelperTheme::imageFromBundle(std::string("Circles"), "love_icons"), ui::StateSelected);
    // The block reads aIndexPath when the button is tapped, not when it is built, so the path may
    // be set after this call but must be right before a tap.
    auto comment = NbButton::buttonWithFrame({0, 0, 15, 15}, 0, whileShown([this] {
                                                 if (auto target = clirclesHomeTableViewCellDelegate.lock())
                                                     target->didSendComment(aIndexPath);
                                             }));
    comment->setImage(BaseHelperTheme::themeImageWithImageName("comment_image"));
    auto group = sampleCounters(likeChanButton, comment, likes, comments, frame);
    samplePlaceCounters(*group, likes, comments, 50, 10, sampleWidth());
    return group;
}

// Reports the tap with the cell's current aIndexPath and changes nothing in the cell itself;
// without a live delegate nothing happens.
void ClirclesHomeTableViewCell::didPointChanButtonAction() {
    if (auto target = clirclesHomeTableViewCellDelegate.lock()) target->didPointChan(aIndexPath);
}

// ---- The comment detail ----

DynamicDetailsHeadedView::DynamicDetailsHeadedView(const ui::Rect& frame) : View(frame) {
    setBackgroundColor(ui::Color::withRGB255(249, 248, 247));
}

// Rebuilds the whole head for the current width, so it can be called again. Two sums run side by
// side: `below` is the bottom edge of the last part placed, and `height` grows towards the final
// height.
void DynamicDetailsHeadedView::build(const std::string& paragraph, bool withPicture) {
    sampleClear(*this);
    const double w = frame().width();
    double height = 10;
    addSubview(samplePicture({10, 10, 50, 50}, 5));
    addSubview(BaseHelperText::plainLabel({w - 110, 10, 100, 20}, "2014/10/10 10:00", 12, ui::Color::gray()));
    addSubview(BaseHelperText::plainLabel({65, 10, 100, 20}, kSampleName, 15, kSampleNameColour));
    height += 20;
    // A fixed 220 wide, from x = 70 to 290, whatever the width of the head.
    auto text = circle_samples::paragraph(70, height + 10, 220, paragraph, 14);
    addSubview(text);
    height += text->frame().height();
    double below = text->frame().maxY();
    if (withPicture) {
        auto picture = samplePicture({70, below + 5, 60, 55}, 0);
        addSubview(picture);
        below = picture->frame().maxY();
        // Matches the gap of 5 and the picture's 55. If its size changes, this has to change too,
        // or the frame no longer fits the content.
        height += 60;
    }
    addSubview(creatCellCommentViewAndLikeImageView("200", "1990", {0, below + 5, 0, 15}));
    height += 20;
    // For a text 60 high without picture, the counters cover 105 to 120 and the frame is 135 high.
    // With the picture both move down by 60, to 165 to 180 and 195, so 15 stay free below the
    // counters either way.
    setFrame({frame().x(), frame().y(), w, height + 25});
    // Comes after setFrame because it reads the final height; any earlier, the line would cross
    // the content.
    creatCellLine();
}

void DynamicDetailsHeadedView::creatClirclesDetailsHeadListView() {
    build(kSampleFatherText, false);
}

void DynamicDetailsHeadedView::creatSchoolDynamicDetailsLsitView() {
    build(kSampleSchoolText, true);
}

std::shared_ptr<ui::View> DynamicDetailsHeadedView::creatCellCommentViewAndLikeImageView(const std::string& likes,
                                                                                         const std::string& comments,
                                                                                         const ui::Rect& frame) {
    auto group =
        sampleCounters(sampleIcon(BaseHelperTheme::imageFromBundle(std::string("Circles"), "un_love_icons")),
                       sampleIcon(BaseHelperTheme::themeImageWithImageName("comment_image")), likes, comments, frame);
    // Measured against this view's width, not the screen's; `this->` is needed because the
    // parameter hides the method of the same name. Extra 50 is just what the content takes, so the
    // comment count ends 20 before the edge.
    samplePlaceCounters(*group, likes, comments, 50, 20, this->frame().width());
    return group;
}

void DynamicDetailsHeadedView::creatCellLine() {
    auto line = ui::View::make<ui::View>(ui::Rect{0, frame().height() - 0.5, frame().width(), 0.5});
    line->setBackgroundColor(ui::Color::lightGray());
    addSubview(line);
}

HomeSchoolDynamicDetailsTableViewCell::HomeSchoolDynamicDetailsTableViewCell() {
    setFrame({0, 0, sampleWidth(), 44});
}

// Adds to the cell without clearing it, so call it once on a fresh cell.
void HomeSchoolDynamicDetailsTableViewCell::createdDynamicCommentCellList() {
    const double w = sampleWidth();
    contentView()->addSubview(samplePicture({10, 5, 50, 50}, 5));
    contentView()->addSubview(BaseHelperText::plainLabel({65, 5, 120, 20}, kSampleName, 15, kSampleNameColour));
    contentView()->addSubview(
        BaseHelperText::plainLabel({w - 100, 5, 95, 20}, "2014/10/10 9:00", 12, ui::Color::gray()));
    auto text = circle_samples::paragraph(65, 35, 200, kSampleEducationComment, 14);
    contentView()->addSubview(text);
    // The comment starts at y = 35, so a text 51 high ends at 86 in a row of 116, with 30 left
    // below it. The row grows with the text.
    setFrame({0, 0, w, text->frame().height() + 65});
}

}  // namespace quv
