/*
 * Builds a card of views once in the constructor, fills it in setTopic and positions it in
 * layoutSubviews. setTopic places nothing itself: it writes texts and pictures, then requests a
 * layout, because the widths of the time and count labels follow from their texts. Every text and
 * picture is overwritten or cleared on each call, so a reused cell keeps nothing of its previous
 * topic.
 */
#include "circles/TopicTableViewCell.h"

#include <cmath>

#include "circles/JXQModels.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;

namespace {

const ui::Color kTopicCountGrey = ui::Color::withRGB255(154, 154, 154);

std::shared_ptr<ui::Label> topicCountLabel() {
    auto label = ui::View::make<ui::Label>();
    label->setFont(ui::Font::system(12));
    label->setTextColor(kTopicCountGrey);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

// Rounded up to a whole point, so that a frame of this width is not a fraction narrower than the
// text it holds.
double topicTextWidth(const std::shared_ptr<ui::Label>& label) {
    return std::ceil(ui::singleLineSize(label->text(), label->font()).width);
}

}  // namespace

TopicTableViewCell::TopicTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame({0, 0, ui::Screen::main().bounds.width(), kHeight});
    setBackgroundColor(ui::Color::withRGB255(230, 229, 227));
    contentView()->setBackgroundColor(ui::Color::clear());
    backView = ui::View::make<ui::View>();
    backView->setBackgroundColor(ui::Color::white());
    backView->layer().setCornerRadius(3);
    backView->setClipsToBounds(true);
    contentView()->addSubview(backView);

    userHeadView = ui::View::make<ui::ImageView>();
    // Half of the 20-point side that layoutSubviews gives this view, which makes the picture
    // round; the two numbers have to change together.
    userHeadView->layer().setCornerRadius(10);
    userHeadView->setClipsToBounds(true);
    userNameLabel = ui::View::make<ui::Label>();
    userNameLabel->setFont(ui::Font::system(13));
    topicImageView = ui::View::make<ui::ImageView>();
    topicImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    topicImageView->setClipsToBounds(true);
    topicTitleBackView = ui::View::make<ui::View>();
    topicTitleBackView->setBackgroundColor(ui::Color::withRGBA(0, 0, 0, 0.3));
    topicTitleLabel = ui::View::make<ui::Label>();
    topicTitleLabel->setTextColor(ui::Color::white());
    topicTitleLabel->setFont(ui::Font::system(13));
    topicTitleLabel->setBackgroundColor(ui::Color::clear());
    // The title is a child of the strip, so its frame is in the strip's coordinates and it is left
    // out of the list added to backView below.
    topicTitleBackView->addSubview(topicTitleLabel);
    recommendTimeLabel = topicCountLabel();
    readCountImageView = ui::View::make<ui::ImageView>(BaseHelperTheme::themeImageWithImageName("cirlcle_preview"));
    readCountLabel = topicCountLabel();
    replyCountImageView = ui::View::make<ui::ImageView>(BaseHelperTheme::themeImageWithImageName("circle_comment"));
    replyCountLabel = topicCountLabel();
    // Later views lie over earlier ones: topicTitleBackView has to follow topicImageView, or the
    // picture would cover the title strip.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             userHeadView, userNameLabel, topicImageView, topicTitleBackView, recommendTimeLabel, readCountImageView,
             readCountLabel, replyCountImageView, replyCountLabel}) {
        backView->addSubview(view);
    }
}

void TopicTableViewCell::setTopic(const std::shared_ptr<JXQItemModel>& topic) {
    // Without a topic the texts and pictures are cleared, while the two count icons, set once in
    // the constructor, stay on the card.
    if (!topic) {
        for (const auto& label : {userNameLabel, topicTitleLabel, recommendTimeLabel, readCountLabel, replyCountLabel})
            label->setText("");
        userHeadView->setImage(nullptr);
        topicImageView->setImage(nullptr);
        setNeedsLayout();
        return;
    }
    UIImageViewCategory::setImageWithURLStr(
        userHeadView, topic->userThumb.empty() ? std::nullopt : std::optional<std::string>(topic->userThumb),
        BaseHelperTheme::themeImageWithImageName("person_chat"));
    userNameLabel->setText(topic->userName);
    std::optional<std::string> picture = topic->topicImage;
    // A missing or empty topicImage falls back to the thumb of the first attachment. Only that
    // first one is looked at: if it is null, the later ones are not tried.
    if ((!picture || picture->empty()) && !topic->images.empty() && topic->images.front()) {
        picture = topic->images.front()->thumb;
    }
    UIImageViewCategory::setImageWithURLStr(topicImageView, picture);
    // The content stands in only when the title is absent; a title that is present but empty is
    // shown as empty.
    topicTitleLabel->setText(topic->title.value_or(topic->content));
    recommendTimeLabel->setText(NSDateCategory::formatDate(topic->dt, 1));
    readCountLabel->setText(std::to_string(topic->browseCount));
    replyCountLabel->setText(std::to_string(topic->commentCount));
    setNeedsLayout();
}

// The card's constraints, resolved by hand.
void TopicTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    backView->setFrame({10, 0, std::max(0.0, bounds.width() - 20), std::max(0.0, bounds.height() - 10)});
    const double w = backView->frame().width(), h = backView->frame().height();
    userHeadView->setFrame({10, 10, 20, 20});
    // The name is centred on y 20, the middle of the author's picture (10 + 20 / 2); a line height
    // of 16 puts its top at 12.
    const double nameHeight = std::ceil(userNameLabel->font().lineHeight());
    userNameLabel->setFrame({40, 20 - nameHeight / 2, std::max(0.0, w - 50), nameHeight});
    // The picture leaves 35 points above it and 35 below. With a content height of 215 the card is
    // 205 high, the picture runs from 35 to 170 and the title strip from 145 to 170.
    topicImageView->setFrame({0, 35, w, std::max(0.0, h - 70)});
    const ui::Rect picture = topicImageView->frame();
    topicTitleBackView->setFrame({0, picture.maxY() - 25, w, 25});
    topicTitleLabel->setFrame({10, 0, std::max(0.0, w - 20), 25});
    const double line = std::ceil(recommendTimeLabel->font().lineHeight());
    const double lineY = h - 10 - line;
    recommendTimeLabel->setFrame({10, lineY, topicTextWidth(recommendTimeLabel), line});
    // The counts are placed from the right edge inwards, each frame depending on the one before.
    // On a card 300 wide with a reply text of 14 and a read text of 21, the reply label starts at
    // 276, its icon at 257, the read label at 226 and its icon at 207.
    const double replyWidth = topicTextWidth(replyCountLabel);
    replyCountLabel->setFrame({w - 10 - replyWidth, lineY, replyWidth, line});
    const double centre = lineY + line / 2;
    replyCountImageView->setFrame({replyCountLabel->frame().x() - 5 - 14, centre - 7.5, 14, 15});
    const double readWidth = topicTextWidth(readCountLabel);
    readCountLabel->setFrame({replyCountImageView->frame().x() - 10 - readWidth, lineY, readWidth, line});
    readCountImageView->setFrame({readCountLabel->frame().x() - 5 - 14, centre - 9, 14, 18});
}

}  // namespace quv
