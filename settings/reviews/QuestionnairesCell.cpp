/*
 * Draws one row class in two kinds, fixed at construction: a questionnaire row owns a badge button
 * and an arrow, a reward row a plain state label. The views of the other kind stay null, and the
 * two update methods use that to ignore data meant for the other kind. For questionnaires the
 * status goes through lookOfState, whose result drives background, title colour, badge and arrow;
 * the list screen reads the same table to decide whether a tap opens anything. The arrow passes
 * the stored model to a weakly held delegate.
 */
#include "settings/reviews/QuestionnairesCell.h"

#include "desk/HomeModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "settings/reviews/QuestionnairesDelegate.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// The state tag of a questionnaire row.
std::shared_ptr<ui::Image> questionnaireBadge(const std::string& name) {
    // Any unlisted name gets the new badge, so a badge added to lookOfState needs its own line
    // here as well.
    if (name == "question_wrote") return BaseHelperTheme::themeImageWithImageName("question_wrote");
    if (name == "question_overtime") return BaseHelperTheme::themeImageWithImageName("question_overtime");
    return BaseHelperTheme::themeImageWithImageName("question_new");
}

}  // namespace

QuestionnairesCell::StateLook QuestionnairesCell::lookOfState(uint32_t status) {
    switch (status) {
        case 1:
            return {.background = 1,
                    .greyTitle = false,
                    .badge = "question_new",
                    .badgeTitle = "待填写",
                    .arrow = true,
                    .opens = true};
        case 2:
            // Arrow and opens are left out here and for state 3, and so keep their default of
            // false.
            return {.background = 1, .greyTitle = true, .badge = "question_wrote", .badgeTitle = "已填写"};
        case 3:
            return {.background = 0.986, .greyTitle = true, .badge = "question_overtime", .badgeTitle = "已过期"};
        default:
            // An unknown status has no badge, no arrow and does not open, so a state added by the
            // server stays inert until it gets a case.
            return {};
    }
}

bool QuestionnairesCell::greyReward(const std::string& status) {
    // An exact match on the server's wording; any other text, the empty one included, gives black.
    return status == "已发放" || status == "未中奖";
}

std::string QuestionnairesCell::publishLine(const std::optional<platform::Date>& date) {
    std::string when;
    if (date) {
        // A publication at 09:05 today reads "发布时间：今天09:05"; without a date the caption stands
        // alone.
        when = NSDateCategory::isToday(*date) ? "今天" + BaseHelperDates::stringFromDate(*date, 7)
                                              : BaseHelperDates::stringFromDate(*date, 2);
    }
    return "发布时间：" + when;
}

QuestionnairesCell::QuestionnairesCell(int64_t type)
    : TableViewCell(ui::TableViewCellStyle::Subtitle, kReuseIdentifier), questionType_(type) {
    // Reads questionType_ to choose the views, so it has to run after that member is initialised.
    createQuestionView();
}

void QuestionnairesCell::createQuestionView() {
    const double width = ui::Screen::main().bounds.width();
    questionTitleLabel_ = ui::View::make<ui::Label>(ui::Rect{{15, 5}, {220, 30}});
    questionTitleLabel_->setFont(ui::Font::system(15));
    questionTitleLabel_->setTextColor(ui::Color::black());
    questionTitleLabel_->setBackgroundColor(ui::Color::clear());
    contentView()->addSubview(questionTitleLabel_);
    // The date overlaps the title's box by 3 points: the title ends at 35, the date runs from 32
    // to 52.
    publishDate_ = ui::View::make<ui::Label>(ui::Rect{{15, questionTitleLabel_->frame().maxY() - 3}, {220, 20}});
    publishDate_->setFont(ui::Font::system(12));
    publishDate_->setTextColor(ui::Color::lightGray());
    publishDate_->setBackgroundColor(ui::Color::clear());
    contentView()->addSubview(publishDate_);
    if (questionType_ == kQuestionnaire) {
        // Not added to the content view here; the first updateQuestionairesData does that, so an
        // unfilled row shows no badge.
        stateButton_ = ui::View::make<ui::Button>(ui::Rect{{width - 80, 18}, {48, 24}});
        const StateLook fresh = lookOfState(1);
        // Dereferenced without a check because state 1 carries a badge; removing it from that case
        // would break construction.
        badgeName_ = *fresh.badge;
        stateButton_->setBackgroundImage(questionnaireBadge(badgeName_));
        stateButton_->setTitle(fresh.badgeTitle);
        stateButton_->setTitleColor(ui::Color::white());
        stateButton_->titleLabel()->setFont(ui::Font::system(11));
        pushButton_ = ui::View::make<ui::Button>(ui::Rect{{width - 30, 12}, {18, 36}});
        pushButton_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
        // Hidden until an update brings a state with an arrow.
        pushButton_->setHidden(true);
        pushButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { pushButtonClick(); });
        contentView()->addSubview(pushButton_);
    } else {
        stateLabel_ = ui::View::make<ui::Label>(ui::Rect{{width - 80, 17}, {60, 25}});
        stateLabel_->setFont(ui::Font::system(14));
        stateLabel_->setTextColor(ui::Color::black());
        contentView()->addSubview(stateLabel_);
    }
}

void QuestionnairesCell::updateQuestionairesData(const std::shared_ptr<QuestionnaireModel>& questionnaire) {
    questionModel_ = questionnaire;
    // A missing stateButton_ marks a reward row, which has no arrow either, so this one check also
    // covers pushButton_ below.
    if (!questionnaire || !stateButton_) return;
    questionTitleLabel_->setText(questionnaire->title.value_or(""));
    publishDate_->setText(publishLine(questionnaire->dt));
    // Reused rows come through here again; the check adds the badge once only.
    if (!stateButton_->superview()) contentView()->addSubview(stateButton_);
    const StateLook look = lookOfState(questionnaire->status);
    setBackgroundColor(ui::Color::withWhite(look.background));
    contentView()->setBackgroundColor(ui::Color::withWhite(look.background));
    if (look.greyTitle)
        questionTitleLabel_->setTextColor(*look.greyTitle ? ui::Color::lightGray() : ui::Color::black());
    // A state without a badge shows none (rather than the one the row showed before).
    badgeName_ = look.badge.value_or("");
    stateButton_->setHidden(!look.badge);
    if (look.badge) {
        stateButton_->setBackgroundImage(questionnaireBadge(badgeName_));
        stateButton_->setTitle(look.badgeTitle);
    }
    pushButton_->setHidden(!look.arrow);
}

void QuestionnairesCell::updateRewardData(const std::shared_ptr<QuestionnaireRewardModel>& reward) {
    rewardModel_ = reward;
    if (!reward || !stateLabel_) return;
    questionTitleLabel_->setText(reward->title.value_or(""));
    publishDate_->setText(publishLine(reward->dt));
    stateLabel_->setText(reward->status);
    // One colour serves title and state, set on each update so that a reused row does not stay
    // grey.
    const ui::Color colour = greyReward(reward->status) ? ui::Color::lightGray() : ui::Color::black();
    questionTitleLabel_->setTextColor(colour);
    stateLabel_->setTextColor(colour);
}

void QuestionnairesCell::pushButtonClick() {
    // A tap before any questionnaire was given, or after a null one, does nothing.
    if (!questionModel_) return;
    if (auto d = delegate.lock()) d->didReadedQuestionnairesWithData(questionModel_);
}

}  // namespace quv
