/*
 * Builds the list rows of the slider home and the small pieces they are made of. Most cells lay
 * out all their parts in the constructor, from the width the new cell has at that moment, so a
 * later change of width does not move them. The application cell also measures its text and sets
 * its own height, which the pager reads back as the row height. The tutoring cell stays empty
 * until one of its two fill methods runs and can switch between them later. sliderPicture and its
 * colour are shared with the tile views.
 */
#include "desk/slider/SliderHomeCells.h"

#include <cmath>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

ui::Color sliderPlaceholderColour() {
    return ui::Color::withRGBA(0.344, 0.77, 0.8);
}

std::shared_ptr<ui::ImageView> sliderPicture(const Rect& frame) {
    auto picture = ui::View::make<ui::ImageView>(frame);
    picture->setBackgroundColor(sliderPlaceholderColour());
    return picture;
}

namespace {

// The image is looked up by name in the current theme when the icon is made; a later theme change
// does not reach an icon already built.
std::shared_ptr<ui::ImageView> sliderIcon(const Rect& frame, const char* name) {
    auto icon = ui::View::make<ui::ImageView>(frame);
    icon->setImage(BaseHelperTheme::themeImageWithImageName(name));
    return icon;
}

std::shared_ptr<ui::View> sliderLine(const Rect& frame) {
    auto line = ui::View::make<ui::View>(frame);
    line->setBackgroundColor(ui::Color::lightGray());
    return line;
}

// Parts are added in list order, so a later part lies above an earlier one where they overlap.
void addParts(ui::View& content, std::initializer_list<std::shared_ptr<ui::View>> parts) {
    for (const auto& part : parts) content.addSubview(part);
}

}  // namespace

// The like and comment parts are chained, each starting from the right edge of the one before. At
// width 320 the heart is at 200, its count at 217, the comment icon at 262 and its count at 281.
// Moving the heart moves all four.
HotTopicTableViewCell::HotTopicTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    const double w = frame().width();
    picture = sliderPicture({10, 5, 50, 50});
    picture->layer().setCornerRadius(6);
    // The corner radius alone shapes the layer; clipping is what cuts the picture's content to the
    // rounded corners.
    picture->setClipsToBounds(true);
    text = BaseHelperText::plainLabel({65, 12, w - 70, 30}, kSampleText, 15);
    auto love = sliderIcon({w - 120, 40, 15, 15}, "un_love_icons");
    likes = BaseHelperText::plainLabel({love->frame().maxX() + 2, 41, 40, 15}, "235", 12, ui::Color::gray());
    auto comment = sliderIcon({likes->frame().maxX() + 5, 40, 17, 15}, "comment_image");
    comments = BaseHelperText::plainLabel({comment->frame().maxX() + 2, 40, 40, 15}, "109", 12, ui::Color::gray());
    addParts(*contentView(), {picture, text, love, likes, comment, comments});
}

EducationInfoTableViewCell::EducationInfoTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    const double w = frame().width();
    // The picture ends at 5 + 60 = 65, inside the 75 points the pager gives these rows. A taller
    // picture needs a new height in ScrollPageView::rowHeight.
    picture = sliderPicture({5, 5, 70, 60});
    headline = BaseHelperText::plainLabel({80, 0, w - 70, 25}, "教育部发布新学期中小学作业管理指南", 15);
    summary = BaseHelperText::plainLabel(
        {80, 25, w - 90, 40}, "指南要求合理控制书面作业总量，鼓励布置阅读、运动和劳动类作业，减轻学生课业负担。", 13,
        ui::Color::gray());
    // Two lines of the 13-point font share the label's 40 points; longer text is cut off.
    summary->setNumberOfLines(2);
    addParts(*contentView(), {picture, headline, summary});
}

CampusPortalTableViewCell::CampusPortalTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    const double w = frame().width();
    picture = sliderPicture({10, 5, 70, 60});
    schoolName = BaseHelperText::plainLabel({90, 5, w - 55, 25}, "青禾实验小学", 15);
    address = BaseHelperText::plainLabel({90, 30, w - 70, 25}, "青禾市东湖区学府路18号", 15);
    addParts(*contentView(), {picture, schoolName, address});
}

// The order of steps matters: the subscriber count is measured before the parts to its right are
// placed, and the description before the bottom line and the cell's height are set.
ApplicationTableViewCell::ApplicationTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    const double w = frame().width();
    picture = sliderPicture({15, 10, 50, 45});
    name = BaseHelperText::plainLabel({75, 5, 160, 25}, "同步课堂", 15);
    subscribe = ui::View::make<ui::Button>(Rect{w - 65, 10, 40, 20}, ui::ButtonType::Custom);
    subscribe->setTitle(std::string("订阅"), ui::StateNormal);
    subscribe->setTitleColor(ui::Color::white(), ui::StateNormal);
    subscribe->titleLabel()->setFont(ui::Font::system(14));
    subscribe->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    // Captures a plain this. The cell holds the button, so a shared pointer to the cell in the
    // action would make a cycle that keeps both alive.
    subscribe->addAction(ui::TouchUpInside, [this](ui::Control&) { subscribeButtonAction(); });
    const std::string count = "70000人订阅";
    // Measured with the same font size as the label, at most 200 wide, so that the divider and the
    // size text follow the end of the count at distances of 5 and 10.
    const double countWidth = BaseHelperText::getSizeWithString(count, ui::Font::system(13), 200, 20).width;
    subscribers = BaseHelperText::plainLabel({75, 35, countWidth, 20}, count, 13);
    auto upright = sliderLine({subscribers->frame().maxX() + 5, 32, 0.5, 20});
    size = BaseHelperText::plainLabel({subscribers->frame().maxX() + 10, 35, 55, 20}, "15.4M", 13);
    auto rule = sliderLine({15, 60, w - 30, 0.5});
    description = BaseHelperText::plainLabel({15, 65, w - 30, 25}, kSampleDescription, 14);
    // With 0 the label may use as many lines as it needs. Its height of 25 is provisional and is
    // replaced below by the measured one.
    description->setNumberOfLines(0);
    // Font size and width must match the label's, or the measured height would not fit the text as
    // drawn. The 3000 is only a ceiling on the height.
    const double textHeight =
        BaseHelperText::getSizeWithString(kSampleDescription, ui::Font::system(14), w - 30, 3000).height;
    description->setFrame(Rect{15, 65, w - 30, textHeight});
    auto bottom = sliderLine({0, description->frame().maxY() + 5, w, 0.5});
    addParts(*contentView(), {picture, name, subscribe, subscribers, upright, size, rule, description, bottom});
    Rect own = frame();
    // The text starts at 65 and 5 points follow it. A text height of 50.4 gives floor(115.4) + 5 =
    // 120. ScrollPageView::rowHeight returns this value for applications.
    own.size.height = std::floor(textHeight + 65) + 5;
    setFrame(own);
}

// Removes exactly the parts recorded in made_ and leaves parts_ alone, so the caller must set the
// new kind afterwards.
void TuroGuidanceTableViewCell::clearParts() {
    for (const auto& part : made_) part->removeFromSuperview();
    made_.clear();
}

void TuroGuidanceTableViewCell::initTopicsView() {
    // A cell reused for the same kind of row keeps its views. Only a change from a list line, or
    // the first call, builds anything.
    if (parts_ == Parts::Topic) return;
    clearParts();
    parts_ = Parts::Topic;
    const double w = frame().width();
    auto picture = sliderPicture({10, 5, 120, 90});
    // The caption covers 75 to 95, the lowest 20 points of the picture, and shows because it is
    // added after the picture.
    auto caption = BaseHelperText::plainLabel({10, 75, 120, 20}, "儿童成人病有哪些？", 12, ui::Color::white());
    caption->setBackgroundColor(ui::Color::withRGBA(0.719, 0.836, 0.709));
    caption->setTextAlignment(ui::TextAlignment::Center);
    auto summary =
        BaseHelperText::plainLabel({140, 5, 170, 50}, "肥胖、近视和睡眠不足正在低龄化，家长可以从饮食和作息入手。", 13);
    summary->setNumberOfLines(0);
    auto enter = ui::View::make<ui::Button>(Rect{w - 70, 80, 60, 20}, ui::ButtonType::Custom);
    enter->setBackgroundColor(ui::Color::clear());
    enter->setTitle(std::string("进入专题"), ui::StateNormal);
    enter->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateNormal);
    enter->titleLabel()->setFont(ui::Font::system(12));
    enter->addAction(ui::TouchUpInside, [this](ui::Control&) { gotoTopicsButtonAction(); });
    // Each part added to the content view must also be in made_, or it would stay behind when the
    // cell switches to the list line.
    made_ = {picture, caption, summary, enter};
    for (const auto& part : made_) contentView()->addSubview(part);
}

// The counterpart of initTopicsView, with the same early return and clearing. Its parts end at 23
// + 20 = 43, which fits the 44-point rows the pager gives it.
void TuroGuidanceTableViewCell::initUI() {
    if (parts_ == Parts::Line) return;
    clearParts();
    parts_ = Parts::Line;
    auto title = BaseHelperText::plainLabel({10, 2, 220, 20}, "如何促进小孩子之间的学习交流", 14);
    auto summary = BaseHelperText::plainLabel({10, 23, 220, 20}, "让孩子在小组里分工合作，比一个人埋头做题更有收获。",
                                              12, ui::Color::gray());
    auto date = BaseHelperText::plainLabel({230, 15, 80, 20}, "2014-11-21", 12, ui::Color::gray());
    date->setTextAlignment(ui::TextAlignment::Center);
    made_ = {title, summary, date};
    for (const auto& part : made_) contentView()->addSubview(part);
}

}  // namespace quv
