/*
 * Builds three table cells from hand-set frames, with most pieces placed from the edges of a
 * neighbour. A constructor draws everything once; updateHomeworkData then writes a row's values
 * into the labels and pictures already there. For the homework card, the viewer kind, state and
 * content kind given to the constructor decide which views exist, so they have to suit the row it
 * later shows. State styling comes from a small table in this file. Button taps go to a weakly
 * held delegate, carrying the cell's index path as it stands at that moment.
 */
#include "homework/HomeworkCells.h"

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "homework/HomeworkCardLook.h"
#include "homework/HomeworkModels.h"
#include "images/BaseImageViewer.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "views/popups/TextCopyImgSaveView.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

// Read while a cell is being built, so the cell keeps the width the screen had at that time.
double homeworkCellWidth() {
    return platform::ui::Screen::main().bounds.width();
}

double homeworkRightOf(const View& view) {
    return view.frame().maxX();
}

double homeworkBottomOf(const View& view) {
    return view.frame().maxY();
}

// Common starting point for the cells' labels: clear, left-aligned, system font. Callers override
// what differs, as the draft mark does with its centred text.
std::shared_ptr<Label> homeworkCellLabel(const Rect& frame, double fontSize) {
    auto label = View::make<Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::system(fontSize));
    label->setTextAlignment(platform::ui::TextAlignment::Left);
    return label;
}

// The subject's icon of the homework pictures ("other" for a subject without one).
std::shared_ptr<platform::ui::Image> homeworkSubjectIcon(const std::string& subjectName) {
    // The lookup takes two steps: subject name to picture name, then picture name to a picture in
    // the homework bundle.
    const std::string icon = BaseHelperShortTexts::getSubjectImageName(subjectName);
    return BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), icon);
}

// The parent's state button by state.
struct HomeworkStateLook {
    // The key homeworkStateLook searches by. The first match wins, so a state should have one row.
    uint64_t state;
    const char* title;
    Color titleColor;
    // No value leaves the button's background as it was made; the icon-led looks use this.
    std::optional<Color> background;
    const char* icon;  // nullptr: no icon
    // True gives a 95-point button with room for icon and title, false a 60-point one.
    bool wide;
};

// The pointer leads into a static table, so it stays valid for the rest of the run and the caller
// must not free it. A state outside the five rows gives nullptr, which styleStateButton has to
// handle.
const HomeworkStateLook* homeworkStateLook(uint64_t state) {
    static const HomeworkStateLook kLooks[] = {
        {homeworkState::kNotRead, "未读", Color::white(), Color::withRGBA(0.08, 0.648, 0.431), nullptr, false},
        {homeworkState::kToDo, "去完成", Color::white(), Color::withRGBA(0.968, 0.364, 0.203), nullptr, false},
        {homeworkState::kDone, "已完成", Color::withRGBA(0.08, 0.648, 0.431), std::nullopt, "finished_icon", true},
        {homeworkState::kExpired, "已过期", Color::lightGray(), std::nullopt, "overtime_icon", true},
        {homeworkState::kCannotFinish, "做不完", Color::withRGBA(1.0, 0.4, 0.4), std::nullopt, "noFinished_icon", true},
    };
    for (const auto& look : kLooks) {
        if (look.state == state) return &look;
    }
    return nullptr;
}

}  // namespace

// The order of the tests is the priority. A row with two pictures and one clip gives 2, one with
// just a clip gives 3, one with neither gives 1. The result fits the contentType argument of the
// HomeworkNormalCell constructor.
int64_t homeworkCell::contentKindOf(const HomeworkRow& row) {
    if (!row.images.empty()) return kWithPicture;
    if (!row.audios.empty()) return kWithVoice;
    return kTextOnly;
}

// ---- HomeworkNormalCell ----

HomeworkNormalCell::HomeworkNormalCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                       std::weak_ptr<HomeworkNormalDelegate> cellDelegate, int64_t type, uint64_t state,
                                       int64_t contentType)
    : TableViewCell(style, reuseIdentifier), delegate(std::move(cellDelegate)) {
    setBackgroundColor(Color::clear());
    // Stored here because initUIWithType keeps only type and state; updateHomeworkData later
    // checks contentType_ before it touches the picture.
    contentType_ = contentType;
    initUIWithType(type, state, contentType);
}

// Lays the card out from top to bottom. The subject icon ends at y 39, the line at 39.6, the text
// at 90.6, the counts at 110.6 and the bar at 140.6, which is about kCardHeight. Each piece takes
// its y from one above it, so a changed height moves what follows and kCardHeight has to be
// adjusted with it.
void HomeworkNormalCell::initUIWithType(int64_t type, uint64_t state, int64_t contentType) {
    type_ = type;
    state_ = state;
    // Walks a copy of the child list, because removing a child changes the list being walked.
    for (const auto& child : std::vector<std::shared_ptr<View>>(contentView()->subviews()))
        child->removeFromSuperview();

    cardView = View::make<View>(Rect(10, 10, homeworkCellWidth() - 20, kCardHeight));
    cardView->setBackgroundColor(Color::white());
    contentView()->addSubview(cardView);
    const double cardWidth = cardView->frame().width();

    subjectImageView = View::make<ImageView>(Rect(-1, -1, 40, 40));
    cardView->addSubview(subjectImageView);

    classNameLabel = homeworkCellLabel(Rect(homeworkRightOf(*subjectImageView), 5, cardWidth - 130, 30), 16);
    cardView->addSubview(classNameLabel);

    auto line = View::make<View>(Rect(10, homeworkBottomOf(*subjectImageView), cardWidth - 20, 0.6));
    line->setBackgroundColor(Color::withRGBA(0.793, 0.797, 0.788, 0.8));
    cardView->addSubview(line);

    // A side box takes its room from the text. On a 300-point card the text then runs from 10 to
    // 230 and the box from 230 to 290; without a box the text is 280 wide.
    const bool withSide = contentType == homeworkCell::kWithPicture || contentType == homeworkCell::kWithVoice;
    contentLabel =
        homeworkCellLabel(Rect(10, homeworkBottomOf(*line) + 1, withSide ? cardWidth - 80 : cardWidth - 20, 50), 14);
    // Zero means no line limit, so the text wraps for as long as the 50-point height allows.
    contentLabel->setNumberOfLines(0);
    cardView->addSubview(contentLabel);

    const Rect side(homeworkRightOf(*contentLabel), homeworkBottomOf(*line) + 5, 60, 56);
    if (contentType == homeworkCell::kWithVoice) {
        auto box = View::make<View>(side);
        box->setBackgroundColor(Color::withWhite(0.873));
        // 30 by 28 at (15, 14) is the middle of the 60 by 56 box. No tap is attached to the voice
        // icon here.
        homeworkImageView = View::make<ImageView>(Rect(15, 14, 30, 28));
        homeworkImageView->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "big_horm_icon"));
        box->addSubview(homeworkImageView);
        cardView->addSubview(box);
    } else if (contentType == homeworkCell::kWithPicture) {
        homeworkImageView = View::make<ImageView>(side);
        // ScaleAspectFill lets a picture spill over its frame, so clipping is needed to keep it
        // off the text and the card's edge.
        homeworkImageView->setClipsToBounds(true);
        homeworkImageView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        homeworkImageView->setUserInteractionEnabled(true);
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        // Captures a bare this. A shared pointer would close a cycle, since the cell holds the
        // image view, which holds the recognizer and this callback. The button actions below
        // follow the same pattern.
        tap->addTarget([this](platform::ui::GestureRecognizer&) { showBigImageButtonClick(); });
        homeworkImageView->addGestureRecognizer(tap);
        cardView->addSubview(homeworkImageView);
    }

    // Has to come after the content branch: it needs contentLabel and, for a picture card,
    // homeworkImageView to exist. The voice icon is left out, as it is not a picture of the
    // homework.
    if (HomeworkCardLook::current().pressToCopyAndSave) {
        TextImageHandel::textCopyWithLabel(contentLabel);
        if (contentType == homeworkCell::kWithPicture) TextImageHandel::imageSaveWithImgView(homeworkImageView);
    }

    readCountLabel = homeworkCellLabel(Rect(10, homeworkBottomOf(*contentLabel), 90, 20), 12);
    readCountLabel->setTextColor(Color::lightGray());
    // Both counts show zero until updateHomeworkData writes the real ones.
    readCountLabel->setText("已读：0");
    cardView->addSubview(readCountLabel);
    commentCountLabel =
        homeworkCellLabel(Rect(homeworkRightOf(*readCountLabel) + 10, homeworkBottomOf(*contentLabel), 90, 20), 12);
    commentCountLabel->setTextColor(Color::lightGray());
    commentCountLabel->setText("评论：0");
    cardView->addSubview(commentCountLabel);

    // A teacher's card gets no state button, so stateButton stays null there and users of the
    // field must check it.
    if (type == homeworkCell::kParent) styleStateButton(state, homeworkRightOf(*classNameLabel));

    auto bar = View::make<View>(Rect(0, homeworkBottomOf(*readCountLabel), cardWidth, 30));
    bar->setBackgroundColor(Color::withWhite(0.893));
    cardView->addSubview(bar);
    stateLabel = homeworkCellLabel(Rect(8, 0, bar->frame().width() - 90, 30), 12);
    stateLabel->setBackgroundColor(Color::withWhite(0.893));
    bar->addSubview(stateLabel);

    // Takes the right 90 points of the bar and is added after the summary label, so it lies on top
    // where they meet: on a 300-point bar the label ends at 218 and the button starts at 210.
    reportButton = View::make<Button>(Rect(bar->frame().width() - 90, 0, 90, 30));
    reportButton->setTitle(std::string(kReportTitle));
    reportButton->titleLabel()->setFont(Font::system(14));
    reportButton->setTitleColor(Color::withRGBA(0.089, 0.683, 0.447));
    reportButton->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "flow_chart"));
    // The negative left inset pulls the icon to the left, away from the title.
    reportButton->setImageEdgeInsets({0, -10, 0, 0});
    reportButton->setBackgroundColor(type == homeworkCell::kParent ? std::optional<Color>(Color::withWhite(0.893))
                                                                   : std::optional<Color>(Color::clear()));
    reportButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { checkReportButtonClick(); });
    bar->addSubview(reportButton);
}

// Adds the button first and styles it from the table afterwards, so an unlisted state leaves a
// button with no frame, title or action set. classRight is the right edge of the class label: on a
// 300-point card it is 209, and a narrow button then runs from 229 to 289.
void HomeworkNormalCell::styleStateButton(uint64_t state, double classRight) {
    stateButton = View::make<Button>();
    stateButton->titleLabel()->setFont(Font::system(14));
    stateButton->layer().setCornerRadius(2);
    cardView->addSubview(stateButton);
    const HomeworkStateLook* look = homeworkStateLook(state);
    if (!look) return;
    stateButton->setFrame(look->wide ? Rect(classRight, 7, 95, 26) : Rect(classRight + 20, 7, 60, 26));
    stateButton->setTitle(std::string(look->title));
    stateButton->setTitleColor(look->titleColor);
    if (look->background) stateButton->setBackgroundColor(look->background);
    if (look->icon) {
        stateButton->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), look->icon));
        stateButton->setImageEdgeInsets({0, -10, 0, 0});
    }
    // Two states answer a tap: not read leads to updateHomeworkState, to do leads to
    // gotoFinishHomework. The others get no action and merely show a result.
    if (state == homeworkState::kNotRead) {
        stateButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { unReadHomeworkAction(); });
    } else if (state == homeworkState::kToDo) {
        stateButton->addAction(platform::ui::TouchUpInside,
                               [this](platform::ui::Control&) { gotoDoingHomeworkAction(); });
    }
}

// Optional fields without a value are skipped and leave the card as it is, while both counts are
// written on each call.
void HomeworkNormalCell::updateHomeworkData(const HomeworkRow& row) {
    if (row.content) contentLabel->setText(*row.content);
    if (row.className) classNameLabel->setText(*row.className);
    if (row.summary) stateLabel->setText(*row.summary);
    if (row.subjectName) subjectImageView->setImage(homeworkSubjectIcon(*row.subjectName));
    // Both tests are needed: a card built for another content kind has no picture view to fill,
    // and front() requires a non-empty list. imageArray keeps the whole list although the card
    // shows just the first picture.
    if (contentType_ == homeworkCell::kWithPicture && !row.images.empty()) {
        imageArray = row.images;
        const auto& first = row.images.front();
        // A null first entry is passed on as no address instead of being dereferenced.
        UIImageViewCategory::setImageWithURLStr(homeworkImageView,
                                                first ? std::optional<std::string>(first->original) : std::nullopt);
    }
    readCountLabel->setText("已读：" + std::to_string(row.readCount));
    commentCountLabel->setText("评论：" + std::to_string(row.commentCount));
}

// Hands the viewer the card's own image view. A text-only card has none, hence the early return;
// picture cards get here through their tap.
void HomeworkNormalCell::showBigImageButtonClick() {
    if (!homeworkImageView) return;
    auto viewer = View::make<BaseImageViewer>();
    viewer->showWithImageViews({homeworkImageView}, homeworkImageView);
}

// Once the delegate is gone the lock fails and the tap does nothing. indexPath is a public field
// that the list has to set and keep current, since it alone tells the delegate which row was
// tapped. The two methods below work the same way.
void HomeworkNormalCell::checkReportButtonClick() {
    if (auto d = delegate.lock()) d->checkHomeworkReport(indexPath);
}

void HomeworkNormalCell::unReadHomeworkAction() {
    if (auto d = delegate.lock()) d->updateHomeworkState(indexPath);
}

void HomeworkNormalCell::gotoDoingHomeworkAction() {
    if (auto d = delegate.lock()) d->gotoFinishHomework(indexPath);
}

// ---- HomeworkPromptCell ----

HomeworkPromptCell::HomeworkPromptCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::clear());
    initUI();
}

// Fills the row with a sample name, a sample text and the current time; real values go in through
// the public labels. On a 320-point screen the name runs from 32 to 92 and the text from 102 to
// 310.
void HomeworkPromptCell::initUI() {
    flagImageView = View::make<ImageView>(Rect(20, 11, 7, 7));
    // Grey agrees with unread_, which starts as false.
    flagImageView->setImage(BaseHelperImages::getRoundColorImgWithColor(Color::lightGray()));
    contentView()->addSubview(flagImageView);

    nameLabel = homeworkCellLabel(Rect(32, 5, 60, 20), 14);
    nameLabel->setTextColor(BaseHelperTheme::currentThemeColor());
    nameLabel->setText(kSampleName);
    contentView()->addSubview(nameLabel);

    const double textX = homeworkRightOf(*nameLabel) + 10;
    contentLabel = homeworkCellLabel(Rect(textX, 0, homeworkCellWidth() - textX - 10, 44), 13);
    contentLabel->setNumberOfLines(2);
    contentLabel->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    contentLabel->setTextColor(Color::black());
    contentLabel->setText(kSampleText);
    contentView()->addSubview(contentLabel);

    dateLabel = homeworkCellLabel(Rect(32, homeworkBottomOf(*nameLabel) + 8, 180, 15), 12);
    dateLabel->setTextColor(Color::lightGray());
    // One reading of the clock serves both parts of the text, so they describe the same moment.
    const platform::Date now = platform::Date::now();
    dateLabel->setText(BaseHelperDates::stringFromDate(now, 5) + " " + BaseHelperDates::stringFromDate(now, 7));
    contentView()->addSubview(dateLabel);
}

// Changes flag and dot together. showsUnread answers from unread_, so a picture set directly on
// flagImageView would leave it with the old answer.
void HomeworkPromptCell::updateFlagImageView(bool unread) {
    unread_ = unread;
    flagImageView->setImage(unread ? BaseHelperImages::getRoundRedColorImg()
                                   : BaseHelperImages::getRoundColorImgWithColor(Color::lightGray()));
}

// ---- HomeworkDraftCell ----

HomeworkDraftCell::HomeworkDraftCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                     std::weak_ptr<HomeworkDraftCellDelegate> cellDelegate)
    : TableViewCell(style, reuseIdentifier), delegate(std::move(cellDelegate)) {
    setBackgroundColor(Color::clear());
    initUI();
}

// The card starts at 10 and is 80 high, which adds up to kRowHeight. On a 320-point screen it is
// 300 wide, with the class label from 39 to 249 and the delete button from 254 to 294.
void HomeworkDraftCell::initUI() {
    for (const auto& child : std::vector<std::shared_ptr<View>>(contentView()->subviews()))
        child->removeFromSuperview();
    auto card = View::make<View>(Rect(10, 10, homeworkCellWidth() - 20, 80));
    card->setBackgroundColor(Color::white());
    contentView()->addSubview(card);
    const double cardWidth = card->frame().width();

    subjectImageView = View::make<ImageView>(Rect(-1, -1, 40, 40));
    card->addSubview(subjectImageView);
    classNameLabel = homeworkCellLabel(Rect(homeworkRightOf(*subjectImageView), 5, cardWidth - 90, 30), 16);
    card->addSubview(classNameLabel);

    deleteButton = View::make<Button>(Rect(homeworkRightOf(*classNameLabel) + 5, 5, 40, 30));
    deleteButton->setBackgroundColor(Color::clear());
    deleteButton->setTitle(std::string(kDeleteTitle));
    deleteButton->setTitleColor(Color::gray());
    deleteButton->titleLabel()->setFont(Font::system(14));
    deleteButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { deleteButtonAction(); });
    card->addSubview(deleteButton);

    auto line = View::make<View>(Rect(10, homeworkBottomOf(*subjectImageView), cardWidth - 20, 1));
    line->setBackgroundColor(Color::withRGBA(0.792, 0.796, 0.787));
    card->addSubview(line);

    // Fills the 40 points between the line's lower edge at 40 and the card's at 80.
    contentLabel = homeworkCellLabel(Rect(10, homeworkBottomOf(*line), cardWidth - 60, 40), 14);
    contentLabel->setNumberOfLines(1);
    card->addSubview(contentLabel);

    auto mark = homeworkCellLabel(Rect(cardWidth - 60, homeworkBottomOf(*line) + 5, 60, 30), 15);
    mark->setTextColor(Color::withWhite(0.333));
    mark->setTextAlignment(platform::ui::TextAlignment::Center);
    mark->setText(kDraftMark);
    card->addSubview(mark);
}

// Writes each part on every call, with empty text for missing content, so nothing of an earlier
// draft remains when the cell is used again. A missing subject asks for the icon of an empty name.
void HomeworkDraftCell::updateHomeworkData(const HomeworkDraftRow& draft) {
    subjectImageView->setImage(homeworkSubjectIcon(draft.subject ? draft.subject->name : std::string()));
    std::string classes;
    // Null classes are skipped, and the separator is added only when there is text before it:
    // "3A", null, "3B" becomes "3A、3B".
    for (const auto& klass : draft.classes) {
        if (!klass) continue;
        if (!classes.empty()) classes += "、";
        classes += klass->name;
    }
    classNameLabel->setText(classes);
    contentLabel->setText(draft.content.value_or(""));
}

// Only passes the wish on; neither the draft nor the row is removed here. draftIndexPath has to be
// set by the list beforehand.
void HomeworkDraftCell::deleteButtonAction() {
    if (auto d = delegate.lock()) d->deleteDraftHomeworkWithIndex(draftIndexPath);
}

}  // namespace quv
