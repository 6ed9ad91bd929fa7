/*
 * Registers a topic screen with the route that opens it, and lays out a comment row by hand. The
 * route copies the topic and two ids from its parameters into the screen and then pushes it. The
 * cell creates its subviews once and computes their frames again at each layout and each new
 * comment, because the widths follow the texts. The type given at construction picks the captions
 * and also how the first count is summed. The static row height repeats the text measure of the
 * layout, so the two must change together.
 */
#include "circles/ExpertSpecialDetailNewViewController.h"

#include <cmath>

#include "circles/ExpertTopicModels.h"
#include "circles/JXQCommentModels.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/CellButton.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ExpertSpecialDetailNewViewController)

namespace {

// The expert topic of the in-app browser's link: "proTopicModel", "circleId" and "shareId".
class RouterForExpertSpecialDetailNewViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<ExpertSpecialDetailNewViewController>();
        // When no topic is found among the parameters, the screen is still pushed with a null
        // proTopicModel, so whoever reads it has to allow for that.
        if (const auto* topic = route::valueOf<std::shared_ptr<JXQProTopicModel>>(parameters, "proTopicModel")) {
            target->proTopicModel = *topic;
        }
        target->circleId = route::number(parameters, "circleId");
        target->shareId = route::number(parameters, "shareId");
        navigationViewController = target;
        // The push comes last, so the screen has its topic and ids before it is loaded.
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForExpertSpecialDetailNewViewController)

double expertCellWidth() {
    // The static row height has no cell to measure, so the screen's width stands in for the row's.
    return ui::Screen::main().bounds.width();
}

ui::Font expertTextFont() {
    return ui::Font::system(14);
}

std::shared_ptr<ui::Button> expertCountButton() {
    auto button = ui::View::make<ui::Button>();
    if (auto image = BaseHelperTheme::themeImageWithImageName("comment_count")) {
        // The left 10 and right 5 points of the image keep their shape; only the part between them
        // stretches as the number gets longer.
        button->setBackgroundImage(image->resizable({0, 10, 0, 5}));
    }
    button->titleLabel()->setFont(ui::Font::system(10));
    button->setContentEdgeInsets({3, 5, 3, 2});
    // The button merely displays a count on a stretched background, so it must not take taps from
    // the row.
    button->setUserInteractionEnabled(false);
    return button;
}

std::shared_ptr<ui::Label> expertSmallLabel(const std::string& text) {
    auto label = ui::View::make<ui::Label>();
    label->setFont(ui::Font::system(13));
    label->setText(text);
    return label;
}

}  // namespace

ExpertCommentCell::ExpertCommentCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                     uint64_t commentCountTitleType)
    : TableViewCell(style, reuseIdentifier), commentCountTitleTyep_(commentCountTitleType) {
    // The subviews have to exist first, since creatConstraints dereferences all of them.
    setupContent();
    creatConstraints();
}

void ExpertCommentCell::setupContent() {
    auto content = contentView();
    headerImage = ui::View::make<ui::ImageView>();
    content->addSubview(headerImage);
    nameLabel = ui::View::make<ui::Label>();
    nameLabel->setFont(ui::Font::system(15));
    content->addSubview(nameLabel);
    commentContentLabel = ui::View::make<QuvMLEmojiLabel>();
    commentContentLabel->setFont(expertTextFont());
    commentContentLabel->setTextColor(ui::Color::black());
    commentContentLabel->setNumberOfLines(0);
    commentContentLabel->setLineSpacing(3);
    content->addSubview(commentContentLabel);
    timeLabel = ui::View::make<ui::Label>();
    timeLabel->setFont(ui::Font::system(13));
    timeLabel->setTextColor(ui::Color::gray());
    content->addSubview(timeLabel);

    const bool parentsAndTeachers = commentCountTitleTyep_ == 1;
    parentLabel = expertSmallLabel(parentsAndTeachers ? "家长" : "全部");
    content->addSubview(parentLabel);
    parentCommentCount = expertCountButton();
    content->addSubview(parentCommentCount);
    teacherLabel = expertSmallLabel(parentsAndTeachers ? "老师" : "专家");
    content->addSubview(teacherLabel);
    teacherCommentCount = expertCountButton();
    content->addSubview(teacherCommentCount);

    sayBtn = ui::View::make<CellButton>();
    sayBtn->setBackgroundColor(ui::Color::white());
    sayBtn->setTitle(std::string(kSayTitle));
    sayBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
    sayBtn->titleLabel()->setFont(ui::Font::system(12));
    sayBtn->setMaskCornerRadius(4);
    sayBtn->setBorderWidth(0.7);
    sayBtn->setBorderColor(BaseHelperTheme::currentThemeColor());
    // A raw pointer, because a shared one would make the cell and its buttons keep each other
    // alive. The handlers therefore rely on the cell living as long as its buttons do.
    ExpertCommentCell* self = this;
    sayBtn->addAction(ui::TouchUpInside, [self](ui::Control& sender) {
        // Going through sendComment reads the block at the time of the tap, so an owner may set or
        // replace it after construction.
        if (auto* button = dynamic_cast<ui::Button*>(&sender)) self->sendComment(*button);
    });
    content->addSubview(sayBtn);

    // Delete looks like "说说" in grey.
    deleteBtn = ui::View::make<CellButton>();
    deleteBtn->setBackgroundColor(ui::Color::white());
    deleteBtn->setTitle(std::string(kDeleteTitle));
    deleteBtn->setTitleColor(ui::Color::gray());
    deleteBtn->titleLabel()->setFont(ui::Font::system(12));
    deleteBtn->setMaskCornerRadius(4);
    deleteBtn->setBorderWidth(0.7);
    deleteBtn->setBorderColor(ui::Color::lightGray());
    deleteBtn->addAction(ui::TouchUpInside, [self](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender)) self->deleteCommentAction(*button);
    });
    // Stays hidden until setJxqCommentRow finds that the comment belongs to the logged-in user.
    deleteBtn->setHidden(true);
    content->addSubview(deleteBtn);
}

// The constraints of the row as frames, set again on every layout.
void ExpertCommentCell::creatConstraints() {
    // Before the first layout the content view has no width, and the screen's width is used
    // instead.
    const double w = contentView()->bounds().width() > 0 ? contentView()->bounds().width() : expertCellWidth();
    headerImage->setFrame({10, 15, 30, 30});
    const ui::Size name = ui::singleLineSize(nameLabel->text(), nameLabel->font());
    // Centred on y 30, the middle of the avatar (15 + 30 / 2). Sizes are rounded up so that a
    // fraction of a point does not cut the text.
    nameLabel->setFrame({50, 30 - std::ceil(name.height) / 2, std::ceil(name.width), std::ceil(name.height)});
    const ui::Size time = ui::singleLineSize(timeLabel->text(), timeLabel->font());
    timeLabel->setFrame({w - 10 - std::ceil(time.width), nameLabel->frame().midY() - std::ceil(time.height) / 2,
                         std::ceil(time.width), std::ceil(time.height)});
    const std::string text = jxqCommentRow_ ? jxqCommentRow_->content.value_or("") : std::string();
    // Font, line spacing 3 and width must match getCellHeightWithJXQCommentModel, or the text
    // would not fit the height the table reserves. The spacing must also match the one set on the
    // label.
    const double textHeight =
        QuvMLEmojiLabel::sizeForLabelWidth(expertCellWidth() - 20, text, expertTextFont(), 3, {}).height;
    commentContentLabel->setFrame({10, 51, w - 20, textHeight});
    const double row = commentContentLabel->frame().maxY() + 6;
    auto width = [](const ui::Label& label) { return std::ceil(ui::singleLineSize(label.text(), label.font()).width); };
    parentLabel->setFrame({10, row, width(*parentLabel), 15});
    auto countWidth = [](const ui::Button& button) {
        const auto title = button.titleForState(ui::StateNormal).value_or("");
        // The 7 is the button's left and right content insets, 5 + 2, as set in expertCountButton.
        return std::ceil(ui::singleLineSize(title, button.titleLabel()->font()).width) + 7;
    };
    parentCommentCount->setFrame({parentLabel->frame().maxX() + 6, row, countWidth(*parentCommentCount), 15});
    teacherLabel->setFrame({parentCommentCount->frame().maxX() + 10, row, width(*teacherLabel), 15});
    teacherCommentCount->setFrame({teacherLabel->frame().maxX() + 10, row, countWidth(*teacherCommentCount), 15});
    // At a width of 320 the button starts at x 275, and delete at 275 - 6 - 35 = 234. This one is
    // centred on the counts, 2.5 points above their top, while delete starts level with them.
    sayBtn->setFrame({w - 10 - 35, teacherCommentCount->frame().midY() - 10, 35, 20});
    deleteBtn->setFrame({sayBtn->frame().x() - 6 - 35, row, 35, 20});
}

void ExpertCommentCell::layoutSubviews() {
    // The base class goes first, so that the content view has its new bounds when the frames are
    // computed from them.
    TableViewCell::layoutSubviews();
    creatConstraints();
}

void ExpertCommentCell::setJxqCommentRow(const std::shared_ptr<JXQCommentRow>& comment) {
    jxqCommentRow_ = comment;
    // Null clears the kept comment and leaves the labels and buttons as they are.
    if (!comment) return;
    UIImageViewCategory::setCornerImageWithURLStr(headerImage, comment->userThumb,
                                                  BaseHelperTheme::themeImageWithImageName("person_chat"));
    nameLabel->setText(comment->userName.value_or(""));
    commentContentLabel->setText(comment->content.value_or(""));
    // With 3 parents' and 2 teachers' comments, type 2 shows 5 and 2, while type 1 shows 3 and 2.
    const int64_t parents =
        commentCountTitleTyep_ == 2 ? comment->parentComments + comment->teacherComments : comment->parentComments;
    parentCommentCount->setTitle(std::to_string(parents));
    teacherCommentCount->setTitle(std::to_string(comment->teacherComments));
    auto global = QuvGlobal::sharedQuvGlobal();
    // The login is tested first, so an id is compared only for a logged-in user. Both properties
    // are set either way, because a reused row may come from a comment with another writer.
    const bool own = global->getIsLogin() && global->loginIdIsEqualToUserId(comment->userId);
    deleteBtn->setHidden(!own);
    deleteBtn->setEnabled(own);
    // The new texts have other widths and heights, so the frames are computed again at once.
    creatConstraints();
}

double ExpertCommentCell::getCellHeightWithJXQCommentModel(const std::shared_ptr<JXQCommentRow>& comment) {
    const std::string text = comment ? comment->content.value_or("") : std::string();
    const double textHeight =
        QuvMLEmojiLabel::sizeForLabelWidth(expertCellWidth() - 20, text, expertTextFont(), 3, {}).height;
    // For a text 40 high the row is 135. The layout puts the text at 51 and the counts from 97 to
    // 112, which leaves 23 points below them.
    return textHeight + 55 + 15 + 15 + 10;
}

void ExpertCommentCell::sendComment(ui::Button& button) {
    // Without a block the tap does nothing.
    if (sendCommentBlock) sendCommentBlock(button);
}

void ExpertCommentCell::deleteCommentAction(ui::Button& button) {
    if (deleteCommentBlock) deleteCommentBlock(button);
}

}  // namespace quv
