// The detail screen's frame (loading, the table, the homework itself, the
// report) and the teacher's pages with their reminders. The comments and
// the parent's answer are in CheckStudentHomeworkComments.cpp and
// CheckStudentHomeworkAnswer.cpp.
#include "homework/CheckStudentHomeworkViewController.h"

#include <cstdio>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/PagingParams.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "homework/CheckHomeworkLook.h"
#include "homework/HomeworkCells.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "images/PhotoPagerOpener.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordCustomView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/popups/TextCopyImgSaveView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

// Shows one homework as a table of three sections: the subject and times, then the homework text
// or a teacher's two pages, then the comments. The role picks the layout: a teacher gets the text
// in section 0 and the pages in section 1, anyone else gets the text and the answer buttons in
// section 1. The homework is either handed over as homeworkRow or fetched by homeworkId, in which
// case resetViewValue starts the requests that had to wait for it. Views are built once and moved
// into fresh cells, while row heights are worked out separately, so the two must agree. The
// answers kept in checkedInfo_ and processInfo_ fill the pages, set their heights and supply the
// people to remind.
QUV_REGISTER_SCREEN(CheckStudentHomeworkViewController)

namespace {

const Color kDetailRed = Color::withRGBA(0.835, 0.259, 0.286);

// The home function whose page a reminder may link to.
constexpr uint64_t kDownloadFunction = 4;

double detailScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The homework text: a label that offers "复制" on a long press.
class HomeworkCopyLabel : public platform::ui::Label, public platform::ui::MenuActionTarget {
public:
    // The menu item carries this name and canPerformAction accepts no other, so both have to use
    // the same constant.
    static constexpr const char* kCopyAction = "copy:";

    using Label::Label;

    // Must be called after construction, as the constructor adds no gesture. Without interaction
    // switched on, the label would receive no touches and the press would never fire.
    void attachPress() {
        auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
        press->addTarget([this](platform::ui::GestureRecognizer& g) { pressed(g); });
        addGestureRecognizer(press);
        setUserInteractionEnabled(true);
    }
    // Needed for becomeFirstResponder in pressed to succeed; the menu is offered on behalf of the
    // first responder.
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override { return action == kCopyAction; }
    void performMenuAction(const std::string& action) override {
        if (action == kCopyAction) platform::ui::Pasteboard::general()->setString(text());
        resignFirstResponder();
    }

private:
    void pressed(platform::ui::GestureRecognizer& press) {
        // A long press reports several states, such as movement and release. Acting on the first
        // one opens the menu a single time per press.
        if (press.state() != platform::ui::GestureState::Began) return;
        becomeFirstResponder();
        auto menu = platform::ui::MenuController::sharedMenuController();
        menu->menuItems = {{.title = "复制", .action = kCopyAction}};
        menu->setTargetRect(bounds(), this);
        menu->setMenuVisible(true, true);
    }
};

// "MM-dd (周x) HH:mm" of a date; "" for none.
std::string detailDateLine(const std::optional<platform::Date>& date) {
    if (!date) return "";
    return BaseHelperDates::stringFromDate(*date, 6) + " (" + BaseHelperDates::weekdayStringFromDate(*date) + ") " +
           BaseHelperDates::stringFromDate(*date, 7);
}

// The format must contain exactly one conversion for an unsigned long, because that is the type
// the count is cast to. Text longer than 159 bytes is cut off.
std::string formatCount(const char* format, size_t count) {
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(count));
    return text;
}

}  // namespace

CheckStudentHomeworkViewController::CheckStudentHomeworkViewController() = default;

CheckStudentHomeworkViewController::~CheckStudentHomeworkViewController() {
    // The center must not call into a screen that no longer exists.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Without a current role the answer is false, so the screen falls back to the layout with the
// answer buttons.
bool CheckStudentHomeworkViewController::isTeacherScreen() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && role->roleType == 1;
}

// One object is created on first use and reused for later reminders, so each sender has to set the
// type, the users and the homework id again.
std::shared_ptr<HomeworkNoticeParams> CheckStudentHomeworkViewController::homeworkNoticeParams() {
    if (!noticeParams_) noticeParams_ = std::make_shared<HomeworkNoticeParams>();
    return noticeParams_;
}

// ---- Loading ----

void CheckStudentHomeworkViewController::loadData() {
    // A homework that was handed over takes precedence over an id set separately.
    if (homeworkRow) homeworkId = homeworkRow->homeworkId;
    comments_.clear();
    // requestOldHomeworkCommentInfoByHomeworkId dereferences these parameters without a check, so
    // they have to exist before the first pull for older comments.
    nextPageParams_ = std::make_shared<NextPageParams>();
    nextPageParams_->size = kPageSize;
}

void CheckStudentHomeworkViewController::createFields() {
    // The 40 points left under the table hold the comment button: a gap of 5, the button's 30 and
    // 5 more below. On a screen 600 high the table ends at 560 and the button spans 565 to 595.
    table_ = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height - 40),
                                                 platform::ui::TableViewStyle::Plain);
    tableView = table_;
    commentButton_ = View::make<platform::ui::Button>(Rect(20, table_->frame().maxY() + 5, screenSize.width - 40, 30));
}

void CheckStudentHomeworkViewController::createViews() {
    view()->setBackgroundColor(Color::withWhite(kBackgroundWhite));
    table_->setBackgroundColor(Color::withWhite(kBackgroundWhite));
    table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table_);

    commentButton_->setBackgroundColor(Color::white());
    commentButton_->setTitle(std::string(kCommentButtonTitle));
    commentButton_->setTitleColor(Color::lightGray());
    commentButton_->titleLabel()->setFont(Font::system(14));
    view()->addSubview(commentButton_);

    // The no-comments picture, until a comment is shown.
    const double width = screenSize.width;
    // The height is the picture's top margin of 10 plus its 94. On a width of 320 the picture
    // starts at 108.5, which centres it. commentCell swaps this footer for an empty one.
    auto footer = View::make<View>(Rect(0, 0, width, 104));
    auto picture = View::make<platform::ui::ImageView>(Rect((width - 103) / 2, 10, 103, 94));
    picture->setImage(
        BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "emptyDataIcon.pics/not_comment_tips"));
    footer->addSubview(picture);
    table_->setTableFooterView(footer);
}

void CheckStudentHomeworkViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    commentButton_->addAction(platform::ui::TouchUpInside,
                              weakly(&CheckStudentHomeworkViewController::pulsCommentViewController));

    auto center = platform::NotificationCenter::defaultCenter();
    // Dropping an earlier registration first keeps a repeated call from adding a second one, which
    // would reload the table twice per notice.
    center->removeObserver(this, CompletionFeedbackView::kUpdateHeightNotification);
    center->addObserver(this, CompletionFeedbackView::kUpdateHeightNotification,
                        weakly(&CheckStudentHomeworkViewController::updateTableViewDatSources));

    navItemType(23, false, weakly(&CheckStudentHomeworkViewController::checkHomeworkReport));
    // Pulling up asks for comments older than the last one loaded; pulling down starts over with
    // the first page.
    initUpPullRefreshWithBlock(weakly(&CheckStudentHomeworkViewController::requestOldHomeworkCommentInfoByHomeworkId));
    initDownPullRefreshWithBlock(
        weakly(&CheckStudentHomeworkViewController::requestNewHomeworkCommentInfoByHomeworkId));
}

void CheckStudentHomeworkViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    // With just an id, the table is first drawn without a homework. The sections stay bare until
    // the answer arrives and resetViewValue reloads them.
    if (!homeworkRow) {
        showProgressLoading();
        HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkDetails(
            homeworkId, [] {}, whileShown([this](const std::shared_ptr<HomeworkRow>& row) {
                hideProgressHud();
                if (!row) return;
                homeworkRow = row;
                // Has to come before the status is overwritten on the next line: it reports a
                // homework as read only while its status is still kNotRead.
                markHomeworkHadRead();
                homeworkRow->finishStatus.set(homeworkState::kToDo);
                resetViewValue();
            }),
            whileShown([this](const std::string&, int64_t) { hideProgressHud(); }));
    }
    if (isTeacherScreen()) {
        setTitle(kCheckTitle);
        isOpenTopHomeworkDetailedInfoView_ = true;
        pageSelectViewType_ = kReadPage;
        // When the homework is still on its way, these two requests are left to resetViewValue.
        if (homeworkRow) {
            requestHomeworkCheckInfoByHomeworkId();
            requestHomeworkProcessInfoByHomeworkId();
        }
    } else {
        setTitle(kDetailTitle);
    }
    table_->reloadData();
}

void CheckStudentHomeworkViewController::viewDidAppear(bool animated) {
    // Runs at every appearance, so an earlier attempt that failed or brought nothing is repeated,
    // while a list that is already filled isn't fetched again.
    if (comments_.empty() && homeworkRow) requestNewHomeworkCommentInfoByHomeworkId();
    BaseTableViewLogicViewController::viewDidAppear(animated);
}

void CheckStudentHomeworkViewController::viewDidDisappear(bool animated) {
    // Also takes effect when another screen is pushed on top, so a recording doesn't play on
    // behind it.
    QuvAudioPlayer::sharedQuvAudioPlayer()->stop();
    BaseTableViewLogicViewController::viewDidDisappear(animated);
}

// Both callbacks are empty: the reader is told nothing about the result, and a failure changes
// nothing on the screen.
void CheckStudentHomeworkViewController::markHomeworkHadRead() {
    if (!homeworkRow || homeworkRow->finishStatus.get() != homeworkState::kNotRead) return;
    HomeworkModuleData::sharedHomeworkModuleData()->requestMarkReadedHomework(
        homeworkRow->homeworkId, [] {}, [](bool) {}, [](const std::string&, int64_t) {});
}

// Catches up once a homework fetched by id is there. The reload matters too, since tipView and
// contentView return null until homeworkRow is set and are built on the next pass.
void CheckStudentHomeworkViewController::resetViewValue() {
    if (isTeacherScreen()) {
        requestHomeworkCheckInfoByHomeworkId();
        requestHomeworkProcessInfoByHomeworkId();
    }
    if (comments_.empty()) requestNewHomeworkCommentInfoByHomeworkId();
    table_->reloadData();
}

void CheckStudentHomeworkViewController::updateTableViewDatSources(const platform::Notification&) {
    // The table asks for row heights again on a reload, which is how a new height of the
    // completion page reaches its row.
    table_->reloadData();
}

void CheckStudentHomeworkViewController::checkHomeworkReport() {
    auto* nav = navigationController();
    if (!nav || !homeworkRow) return;
    nav->pushViewController(homeworkReportForCurrentRole(homeworkRow->homeworkId), true);
}

// ---- The homework itself ----

std::shared_ptr<View> CheckStudentHomeworkViewController::tipView() {
    // Built once and then reused. A call before the homework is known returns null and stores
    // nothing, so a later call can still build the view.
    if (tipView_ || !homeworkRow) return tipView_;
    const double width = detailScreenWidth();
    const bool teacher = isTeacherScreen();
    // heightForRowAtIndexPath uses the same 40 and 55; a change here has to be made there as well.
    const double height = teacher ? 40 : 55;
    tipView_ = View::make<View>(Rect(0, 0, width, height));
    tipView_->setBackgroundColor(Color::white());
    auto icon = View::make<platform::ui::ImageView>(Rect(0, (height - 40) / 2, 40, 40));
    const std::string subjectIcon = BaseHelperShortTexts::getSubjectImageName(homeworkRow->subjectName.value_or(""));
    icon->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), subjectIcon));
    tipView_->addSubview(icon);
    if (teacher) {
        const std::string subject = homeworkRow->subjectName.value_or("");
        // The name gets its measured width, at most 140, plus 5, so a long subject can't push the
        // time off the line. On a width of 320, a name measuring 60 spans 50 to 115, and the time
        // takes 125 to 310.
        const double subjectWidth = std::min(140.0, BaseHelperText::sizeOfString(subject, Font::system(14)).width) + 5;
        auto name = BaseHelperText::plainLabel(Rect(icon->frame().maxX() + 10, 10, subjectWidth, 20), subject, 14,
                                               Color::withWhite(0.012));
        tipView_->addSubview(name);
        auto time =
            BaseHelperText::plainLabel(Rect(name->frame().maxX() + 10, 10, width - name->frame().maxX() - 20, 20),
                                       BaseHelperDates::pastDateFormat(homeworkRow->dt), 14, Color::withWhite(0.012));
        tipView_->addSubview(time);
        return tipView_;
    }
    // Two lines of 25 start at 2.5 and 27.5, ending at 52.5 within the height of 55. The captions
    // begin at 55, right of the icon, and the values at 115.
    const double x = icon->frame().maxX() + 15;
    tipView_->addSubview(BaseHelperText::plainLabel(Rect(x, 2.5, 60, 25), "布置时间:", 13, Color::withWhite(0.2)));
    tipView_->addSubview(BaseHelperText::plainLabel(Rect(x + 60, 2.5, width - 120, 25), detailDateLine(homeworkRow->dt),
                                                    13, Color::withWhite(0.2)));
    tipView_->addSubview(BaseHelperText::plainLabel(Rect(x, 27.5, 60, 25), "完成时间:", 13, Color::withWhite(0.2)));
    // Without an end date the caption stays and its value is blank.
    const std::string due = homeworkRow->endDt ? detailDateLine(homeworkRow->endDt) + " 前" : "";
    tipView_->addSubview(BaseHelperText::plainLabel(Rect(x + 60, 27.5, width - 120, 25), due, 13, kDetailRed));
    return tipView_;
}

std::shared_ptr<View> CheckStudentHomeworkViewController::contentView() {
    // Kept after the first build like the tip view, and likewise null until there is a homework.
    if (contentView_ || !homeworkRow) return contentView_;
    const double width = detailScreenWidth();
    const std::string text = homeworkRow->content.value_or("");
    // Measured with the same font and width that the label gets below; if one of them changes, the
    // text no longer fits its frame.
    const double textHeight = BaseHelperText::getSizeWithString(text, Font::system(14), width - 20, 20000).height;
    // The height starts at 0 and is set at the end, once the text, photos and recording are in
    // place.
    contentView_ = View::make<View>(Rect(0, 0, width, 0));
    contentView_->setBackgroundColor(Color::white());

    // The look decides how the text can be copied: through the shared text card, or through the
    // label's own long-press menu.
    if (look().copiesThroughCard) {
        textLabel_ = View::make<platform::ui::Label>(Rect(10, 5, width - 20, textHeight + 5));
        TextImageHandel::textCopyWithLabel(textLabel_);
    } else {
        auto label = View::make<HomeworkCopyLabel>(Rect(10, 5, width - 20, textHeight + 5));
        label->attachPress();
        textLabel_ = label;
    }
    textLabel_->setText(text);
    textLabel_->setFont(Font::system(14));
    textLabel_->setTextColor(Color::withWhite(0.475));
    // Zero lifts the line limit. With a fixed number of lines, longer text would be cut although
    // its full height was measured.
    textLabel_->setNumberOfLines(0);
    contentView_->addSubview(textLabel_);

    const double textBottom = textLabel_->frame().maxY();
    if (!homeworkRow->images.empty()) {
        photoGrid_ = View::make<GridPhotoCollectionView>(Rect(10, textBottom + 5, width - 20, 80));
        photoGrid_->setGridPhotoDelegate(asDelegate<GridPhotoCollectionViewDelegate>());
        photoGrid_->setPhotoURLs(homeworkRow->images);
        contentView_->addSubview(photoGrid_);
    }
    // One recording is shown, the first; further ones in the list get no player here.
    if (!homeworkRow->audios.empty() && homeworkRow->audios.front()) {
        const double top = textBottom + (homeworkRow->images.empty() ? 10 : 80);
        clipView_ = View::make<RecordCustomView>(homeworkRow->audios.front(), Rect(10, top, 120, 30));
        contentView_->addSubview(clipView_);
    }
    UIViewCategory::setFrameHeight(*contentView_, contentBlockHeight());
    return contentView_;
}

// Works from the homework and not from the built view, as the table can ask for a height before
// the cell exists. Text 40 high gives 55, photos raise that to 135 and a recording to 165. Both
// contentView and heightForRowAtIndexPath rely on this sum.
double CheckStudentHomeworkViewController::contentBlockHeight() const {
    if (!homeworkRow) return 0;
    const std::string text = homeworkRow->content.value_or("");
    double height =
        BaseHelperText::getSizeWithString(text, Font::system(14), detailScreenWidth() - 20, 20000).height + 15;
    if (!homeworkRow->images.empty()) height += 80;
    if (!homeworkRow->audios.empty()) height += 30;
    return height;
}

void CheckStudentHomeworkViewController::gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView&,
                                                                                         const IndexPath& indexPath) {
    if (!homeworkRow || homeworkRow->images.empty()) return;
    PhotoPagerOpener::shared()->showPhotos(
        std::vector<PhotoItem>(homeworkRow->images.begin(), homeworkRow->images.end()), indexPath.item());
}

// ---- Table ----

long CheckStudentHomeworkViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    // The sections above the comments have one row each, even before the homework has arrived.
    if (section == 2) return static_cast<long>(comments_.size());
    return 1;
}

std::shared_ptr<platform::ui::TableViewCell> CheckStudentHomeworkViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const IndexPath& path) {
    if (path.section == 2) return commentCell(path);
    return homeworkCell(path);
}

std::shared_ptr<platform::ui::TableViewCell> CheckStudentHomeworkViewController::homeworkCell(const IndexPath& path) {
    // The cell is new each time, but the blocks placed in it are the stored ones. Adding a view to
    // a new parent takes it out of the old one, so each block sits in the latest cell.
    auto cell = std::make_shared<platform::ui::TableViewCell>(
        platform::ui::TableViewCellStyle::Default,
        "TimeLineCell" + std::to_string(path.section) + std::to_string(path.row));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const bool teacher = isTeacherScreen();
    auto content = cell->contentView();
    if (path.section == 0) {
        if (auto tip = tipView()) content->addSubview(tip);
        if (teacher) {
            if (auto block = contentView()) {
                // A teacher reads the text right below the subject line, in the same row. The
                // other layout puts it at the top of section 1, which is why the position is set
                // on each pass.
                UIViewCategory::setFrameY(*block, tipView_ ? tipView_->frame().maxY() : 0);
                content->addSubview(block);
            }
        }
        return cell;
    }
    if (!teacher) {
        cell->setBackgroundColor(Color::withWhite(kBackgroundWhite));
        content->setBackgroundColor(Color::withWhite(kBackgroundWhite));
        if (auto block = contentView()) {
            UIViewCategory::setFrameY(*block, 0);
            content->addSubview(block);
            buildAnswerButtons();
            // The answer buttons work only while the homework is still to do; with any other
            // status they are shown but disabled.
            const bool open = homeworkRow && homeworkRow->finishStatus.get() == homeworkState::kToDo;
            for (const auto& button : {finishButton_, notFinishButton_}) {
                // Either button may not exist, so each is checked before it is set up and added.
                if (!button) continue;
                button->setEnabled(open);
                button->adjustsImageWhenHighlighted = open;
                content->addSubview(button);
            }
        }
        return cell;
    }

    // The teacher's page switch and pages.
    if (!pageSelectView_) {
        pageSelectView_ = View::make<QuvPageSelectView>(Rect(0, 0, screenSize.width, kPageSwitchHeight));
        pageSelectView_->setBackgroundColor(Color::white());
        pageSelectView_->setTitleFont(Font::system(14));
        pageSelectView_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
        pageSelectView_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
        pageSelectView_->setNormalTitleColor(Color::black());
        pageSelectView_->delegate = asDelegate<QuvPageSelectViewDelegate>();
        pageSelectView_->setTitlesArray({kReadPageTitle, kCompletionPageTitle});
        const double width = detailScreenWidth();
        readPage_ = BaseView::create<ReadHomeworkCaseView>(Rect(0, pageSelectView_->frame().maxY(), width, 30));
        readPage_->setBackgroundColor(Color::white());
        readPage_->delegate = asDelegate<ReadHomeworkCaseViewDelegate>();
        completionPage_ = View::make<CompletionFeedbackView>(Rect(0, pageSelectView_->frame().maxY(), width, 30));
        completionPage_->setBackgroundColor(Color::white());
        completionPage_->delegate = asDelegate<CompletionFeedbackViewDelegate>();
        // Matches kReadPage, the page chosen in viewDidLoad; the two pages share the same place,
        // so one of them has to be hidden.
        completionPage_->setHidden(true);
    }
    content->addSubview(pageSelectView_);
    content->addSubview(readPage_);
    content->addSubview(completionPage_);
    // Checked on every pass and not just when the pages are built, because the homework and its
    // status may arrive later.
    if (homeworkRow && homeworkRow->finishStatus.get() == homeworkState::kExpired) {
        readPage_->remindParentsReadCaseButton->setEnabled(false);
        completionPage_->remindParentsReadCaseButton->setEnabled(false);
    }
    // Just the page in view gets its data. Switching pages reloads the table, which brings control
    // back here for the other one.
    if (pageSelectViewType_ == kReadPage) {
        readPage_->setHomeworkCheckedInfo(checkedInfo_);
    } else {
        completionPage_->setHomeworkProcessInfo(processInfo_);
    }
    return cell;
}

double CheckStudentHomeworkViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    const bool teacher = isTeacherScreen();
    if (path.section == 0) {
        if (!teacher) return 55;
        // Before the homework is loaded both parts are 0 and the row takes no space.
        return (homeworkRow ? 40 : 0) + contentBlockHeight();
    }
    if (path.section == 1) {
        // The 80 beyond the text block make room for the answer buttons in the same cell.
        if (!teacher) return homeworkRow ? contentBlockHeight() + 80 : 0;
        if (pageSelectViewType_ == kReadPage) {
            // The info pointer is null until its request has been answered. The switch sits above
            // the page, so its height is added to the page's own.
            return ReadHomeworkCaseView::getReadHomeworkCaseViewheightAt(checkedInfo_.get()) + kPageSwitchHeight;
        }
        return CompletionFeedbackView::getCompletionFeedbackViewHeightAt(processInfo_.get()) + kPageSwitchHeight;
    }
    // A row outside the list, or a null entry, gets height 0, in line with the blank cell that
    // commentCell returns for a row past the end.
    const auto row = static_cast<size_t>(std::max<long>(path.row, 0));
    return row < comments_.size() && comments_[row]
               ? CheckStudentHomeworkCell::getHeightWithHomeworkCommentRow(*comments_[row])
               : 0;
}

// These heights must match the bands made in viewForHeaderInSection: 10 for the plain gap and 30
// for the comment title.
double CheckStudentHomeworkViewController::heightForHeaderInSection(platform::ui::TableView&, long section) {
    if (section == 1) return 10;
    if (section == 2) return 30;
    return 0;
}

std::shared_ptr<View> CheckStudentHomeworkViewController::viewForHeaderInSection(platform::ui::TableView&,
                                                                                 long section) {
    const double width = detailScreenWidth();
    if (section == 1) {
        auto band = View::make<View>(Rect(0, 0, width, 10));
        band->setBackgroundColor(Color::withWhite(kBackgroundWhite));
        return band;
    }
    // Section 0 has no header, which agrees with its header height of 0.
    if (section != 2) return nullptr;
    auto band = View::make<View>(Rect(0, 0, width, 30));
    band->setBackgroundColor(Color::withWhite(kBackgroundWhite));
    band->addSubview(BaseHelperText::plainLabel(Rect(10, 5, 40, 30), kCommentTitle, 15, Color::withWhite(0.475)));
    return band;
}

void CheckStudentHomeworkViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                 const IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

void CheckStudentHomeworkViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    // The section headers scroll away with the rows.
    const double y = scrollView.contentOffset().y;
    // A negative offset means the table is being pulled down; its inset is left alone then, so
    // this doesn't interfere with the refresh.
    if (y < 0) return;
    auto inset = scrollView.contentInset();
    // The negative inset follows the scroll up to 28: an offset of 12 gives -12, and an offset of
    // 50 gives -28.
    inset.top = y <= 28 ? -y : -28;
    scrollView.setContentInset(inset);
}

// ---- The teacher's pages ----

void CheckStudentHomeworkViewController::pageSelectView(QuvPageSelectView&, int64_t index) {
    // The switch counts from 1, in the order of the titles it was given: 1 is the read page, 2 the
    // completion page. Another index leaves the page as it is.
    if (index == 1) {
        completionPage_->setHidden(true);
        readPage_->setHidden(false);
        pageSelectViewType_ = kReadPage;
    } else if (index == 2) {
        completionPage_->setHidden(false);
        readPage_->setHidden(true);
        pageSelectViewType_ = kCompletionPage;
    }
    // The pages differ in height and the newly shown one hasn't been given its data yet; the
    // reload settles both.
    table_->reloadData();
}

void CheckStudentHomeworkViewController::requestHomeworkCheckInfoByHomeworkId() {
    if (!homeworkRow) return;
    showProgressHud(std::string(kLoadingText), true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkCheckInfo(
        homeworkRow->homeworkId, [] {}, whileShown([this](const std::shared_ptr<HomeworkCheckedInfo>& info) {
            hideProgressHud();
            // An empty answer or a failure keeps the info from an earlier request.
            if (!info) return;
            checkedInfo_ = info;
            table_->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { hideProgressHud(); }));
}

// Shows no spinner of its own, and a failure is just logged. The failure callback touches nothing
// of the screen, so it isn't wrapped in whileShown.
void CheckStudentHomeworkViewController::requestHomeworkProcessInfoByHomeworkId() {
    if (!homeworkRow) return;
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkProcessInfo(
        homeworkRow->homeworkId, [] {}, whileShown([this](const std::shared_ptr<HomeworkProcessInfo>& info) {
            if (!info) return;
            processInfo_ = info;
            table_->reloadData();
        }),
        [](const std::string& text, int64_t) { platform::console::log("error : " + text); });
}

void CheckStudentHomeworkViewController::readHomeworkCaseViewRemindParentsAccess(
    const std::vector<std::shared_ptr<PersonModel>>&) {
    // The people passed in are ignored; remind takes them from the stored info instead.
    remind(kReadReminderTag);
}

void CheckStudentHomeworkViewController::completionFeedbackViewRemindParentsAccess(
    const std::vector<std::shared_ptr<PersonModel>>&) {
    remind(kCompletionReminderTag);
}

// The tag names the kind of reminder and also becomes the alert's tag, from which contentAlertView
// recovers the kind after the confirmation.
void CheckStudentHomeworkViewController::remind(int64_t tag) {
    if (!homeworkRow) return;
    const bool read = tag == kReadReminderTag;
    // Static so that the reference below has a lasting empty list to refer to while the info
    // hasn't been loaded.
    static const std::vector<std::shared_ptr<PersonModel>> kNobody;
    const auto& persons = read ? (checkedInfo_ ? checkedInfo_->notReadedItems : kNobody)
                               : (processInfo_ ? processInfo_->notFeedbackedItems : kNobody);
    // Comes before both ways of sending, so a look that refuses expired homework shows neither the
    // question nor a progress display.
    if (look().refusesExpiredReminders && homeworkRow->finishStatus.get() == homeworkState::kExpired) {
        showProgressHudWithText(kExpiredText);
        return;
    }
    if (!look().confirmsReminders) {
        // The parameters have to be complete before the call below, which sends the stored object
        // and doesn't use its arguments.
        auto params = homeworkNoticeParams();
        params->type = read ? 1 : 2;
        params->setUsers(persons);
        params->homeworkId = homeworkRow->homeworkId;
        remindParentsHomeworkByRemindType(params->type, tag);
        return;
    }
    const double width = detailScreenWidth();
    // The question shows the number of people at this moment. Nothing is stored for sending yet;
    // contentAlertView collects the list again on confirmation, so info loaded in between is taken
    // into account.
    auto alert = View::make<ContentAlertView>(Rect(10, 60, width - 20, 230),
                                              formatCount(kConfirmFormat, persons.size()), std::string("提醒内容"),
                                              reminderPreview(read), std::string("家长会通过短信或客户端收到该条短信"),
                                              asDelegate<ContentAlertViewDelegate>(), std::vector<ButtonDescription>{});
    alert->setTag(tag);
    alert->show();
}

bool CheckStudentHomeworkViewController::contentAlertView(ContentAlertView& alert, uint64_t index) {
    // Index 0 is the confirmation; with another index no reminder goes out.
    if (index != 0 || !homeworkRow) return true;
    const bool read = alert.tag() == kReadReminderTag;
    static const std::vector<std::shared_ptr<PersonModel>> kNobody;
    auto params = homeworkNoticeParams();
    params->type = read ? 1 : 2;
    params->setUsers(read ? (checkedInfo_ ? checkedInfo_->notReadedItems : kNobody)
                          : (processInfo_ ? processInfo_->notFeedbackedItems : kNobody));
    params->homeworkId = homeworkRow->homeworkId;
    remindParentsHomeworkByRemindType(params->type, alert.tag());
    return true;
}

// Builds sample text for the question only; it isn't put into the request parameters. The names in
// braces stay in the text as placeholders, and the kind of reminder changes a single word: "查阅"
// for reading, "反馈" for completion.
std::string CheckStudentHomeworkViewController::reminderPreview(bool readReminder) const {
    const std::string subject = homeworkRow ? homeworkRow->subjectName.value_or("") : "";
    const std::string action = readReminder ? "查阅" : "反馈";
    // The setting is looked up only if the look names one; otherwise the address is empty.
    const std::string address =
        look().downloadSetting.empty() ? std::string() : platform::Bundle::main().settingString(look().downloadSetting);
    // A single space stands in when there is no link to offer: for Link::Space, and for
    // FunctionFour when the function or its url is missing.
    std::string hint = " ";
    switch (look().previewLink) {
        case CheckHomeworkLook::Link::FunctionFour: {
            auto function = UserModuleData::getFunctionModelWithId(kDownloadFunction);
            const std::string url = function ? function->url.value_or("") : "";
            if (!url.empty()) hint = "(点击 " + url + " 下载客户端)";
            break;
        }
        case CheckHomeworkLook::Link::ShortLink:
            hint = "(点击下载客户端：" + address + ")";
            break;
        case CheckHomeworkLook::Link::DownloadPage:
            hint = "(点击 " + address + " 下载客户端)";
            break;
        case CheckHomeworkLook::Link::Space:
            break;
    }
    const std::string body = "{学生家长}：您的孩子今天的『" + subject + "』作业已布置，请及时登录" +
                             AlertHelperView::brandTitle() + "客户端" + action + "。{科任老师}。" + hint;
    // The school's mark goes at one end or the other. When it comes last, it follows the link hint
    // and not the sentence itself.
    if (look().schoolLast) return body + "【学校】";
    return "【学校】" + body;
}

// Neither argument is used; what goes out is whatever the caller stored in noticeParams_
// beforehand.
void CheckStudentHomeworkViewController::remindParentsHomeworkByRemindType(uint64_t, int64_t) {
    // A second tap while the reminder is out would remind the parents twice.
    if (reminding_ || !noticeParams_) return;
    reminding_ = true;
    showProgressHud(std::string(kRemindingText), true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestNotifyHomework(
        *noticeParams_, [] {}, whileShown([this](const std::shared_ptr<RootModel>&) {
            hideProgressHud();
            // Cleared here and in the failure callback, so the teacher can send again after either
            // outcome.
            reminding_ = false;
            showProgressHud(std::string(kRemindedText), false, true);
        }),
        whileShown([this](const std::string&, int64_t) {
            hideProgressHud();
            reminding_ = false;
            showProgressHud(std::string(kRemindFailedText), false, true);
        }));
}

}  // namespace quv
