/*
 * Shows the stored homework drafts under day headings and lets one be reopened in the publishing
 * form or deleted. Each appearance reads the drafts from HomeworkModuleData, groups them into
 * dataSource_ and reloads the table, whose callbacks then answer from dataSource_. Deletion runs
 * in two steps joined by deletePath_: the cell's request stores the path and puts the question,
 * and the answer arrives later in alertView. Storage, dataSource_ and the table are then changed
 * in that order, so the table's counts agree with the rows it is told about.
 */
#include "homework/HomeworkDraftViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/PublishHomeworkViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(HomeworkDraftViewController)

void HomeworkDraftViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::withWhite(0.946));
    setTitle(kTitle);
}

// Reading here and not in viewDidLoad picks up whatever changed in storage while another screen
// was on top.
void HomeworkDraftViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    requestLocalDrftData();
}

void HomeworkDraftViewController::createFields() {
    draftTableView_ = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height),
                                                          platform::ui::TableViewStyle::Plain);
}

void HomeworkDraftViewController::createViews() {
    draftTableView_->setBackgroundColor(Color::clear());
    draftTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(draftTableView_);
    // The prompt goes up before any draft has been read; requestLocalDrftData takes it down once
    // it finds a group.
    showEmptyPrompt();
}

void HomeworkDraftViewController::createEvents() {
    draftTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    draftTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
}

void HomeworkDraftViewController::showEmptyPrompt() {
    TzUIViewHelper::showPromptViewInView(*view(), kEmptyText, nullptr);
}

// Rebuilds the whole list from storage. The list is cleared first, so when the grouping yields
// nothing the screen falls back to the empty prompt and keeps no rows from the previous reading.
void HomeworkDraftViewController::requestLocalDrftData() {
    auto drafts = HomeworkModuleData::sharedHomeworkModuleData()->localHomeworkDraft();
    dataSource_.clear();
    if (auto groups = BaseHelperGrouping::homeworkDraftListGroupBy(drafts)) dataSource_ = std::move(*groups);
    if (dataSource_.empty()) {
        showEmptyPrompt();
    } else {
        TzUIViewHelper::removePromptViewInView(*view());
    }
    draftTableView_->reloadData();
}

// Turns a table path into its draft, or null when the section or row is out of range. The range is
// tested on signed values before the cast, since a negative index cast to size_t would become a
// huge one.
HomeworkDraftViewController::Draft HomeworkDraftViewController::draftAt(const IndexPath& path) const {
    if (path.section < 0 || path.section >= static_cast<long>(dataSource_.size())) return nullptr;
    const auto& list = dataSource_[static_cast<size_t>(path.section)].groupList;
    if (path.row < 0 || path.row >= static_cast<long>(list.size())) return nullptr;
    return list[static_cast<size_t>(path.row)];
}

void HomeworkDraftViewController::deleteDraftHomeworkWithIndex(const IndexPath& path) {
    // The alert reports only a button index, so the path has to wait here until the answer comes.
    deletePath_ = path;
    auto alert =
        View::make<TzAlertView>(std::nullopt, std::string(kDeleteQuestion), asDelegate<TzAlertViewDelegate>(),
                                std::vector<ButtonDescription>{{"确定", Color::withRGBA(0.088, 0.678, 0.443)},
                                                               {"暂不", Color::withRGBA(0.622, 0.702, 0.263)}});
    alert->show();
}

// The index follows the order of the buttons given to the alert: 0 is "确定" and 1 is "暂不", so
// anything but 0 leaves the draft alone.
void HomeworkDraftViewController::alertView(TzAlertView&, int64_t index) {
    if (index != 0 || !deletePath_) return;
    // The path is copied out before the reset, because the rest of the method still needs it; with
    // deletePath_ empty, a second answer does nothing.
    const IndexPath path = *deletePath_;
    deletePath_.reset();
    Draft draft = draftAt(path);
    if (!draft) return;
    // Storage goes first: if it refuses, neither dataSource_ nor the table has been touched and
    // both still show the draft.
    if (!HomeworkModuleData::sharedHomeworkModuleData()->deleteHomeworkDraft(*draft)) {
        platform::ui::AlertView::show(std::string(kAlertTitle), std::string(kDeleteFailedText), std::string("确定"), {},
                                      nullptr);
        return;
    }
    // draftAt has just found a draft at this path, so both indexes are within range here. The
    // reference points into dataSource_ and must not be used once the section is erased below.
    auto& group = dataSource_[static_cast<size_t>(path.section)];
    group.groupList.erase(group.groupList.begin() + path.row);
    draftTableView_->beginUpdates();
    draftTableView_->deleteRowsAtIndexPaths({path}, platform::ui::TableViewRowAnimation::Top);
    // An emptied day goes in the same update batch as its row. With two days of 1 and 3 drafts,
    // deleting section 0, row 0 empties the first list and erases that group, and at endUpdates
    // the table finds one section with 3 rows.
    if (group.groupList.empty()) {
        dataSource_.erase(dataSource_.begin() + path.section);
        draftTableView_->deleteSections({path.section}, platform::ui::TableViewRowAnimation::Top);
    }
    draftTableView_->endUpdates();
    platform::ui::AlertView::show(std::string(kAlertTitle), std::string(kDeletedText), std::string("确定"), {},
                                  nullptr);
    // Cells keep the draftIndexPath they were last given, and the rows after the deleted one have
    // moved up; a reload hands them their new paths, so their next delete request names the right
    // draft.
    draftTableView_->reloadData();
    if (dataSource_.empty()) showEmptyPrompt();
}

// ---- Table ----

long HomeworkDraftViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    return static_cast<long>(dataSource_.size());
}

long HomeworkDraftViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(dataSource_.size())) return 0;
    return static_cast<long>(dataSource_[static_cast<size_t>(section)].groupList.size());
}

std::shared_ptr<platform::ui::TableViewCell> HomeworkDraftViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HomeworkDraftCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = View::make<HomeworkDraftCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier,
                                             asDelegate<HomeworkDraftCellDelegate>());
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    // A reused cell still carries the path of its former row, so the path is set on each pass, not
    // just on creation.
    cell->draftIndexPath = path;
    if (Draft draft = draftAt(path)) cell->updateHomeworkData(*draft);
    return cell;
}

// The picture and the title are siblings in the band. Both start at y 10 and are 25 high, which
// ends them exactly at the band's height of 35.
std::shared_ptr<View> HomeworkDraftViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(dataSource_.size())) return nullptr;
    const double width = platform::ui::Screen::main().bounds.width();
    auto band = View::make<View>(Rect(0, 0, width, kSectionHeaderHeight));
    band->setBackgroundColor(Color::withWhite(0.946));
    auto picture = View::make<platform::ui::ImageView>(Rect(-1, 10, 120, 25));
    picture->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "homework_label_bg"));
    band->addSubview(picture);
    auto title = View::make<platform::ui::Label>(Rect(5, 10, 115, 25));
    title->setBackgroundColor(Color::clear());
    title->setTextColor(Color::white());
    title->setFont(platform::ui::Font::boldSystem(14));
    title->setTextAlignment(platform::ui::TextAlignment::Left);
    title->setText(dataSource_[static_cast<size_t>(section)].groupTitle);
    band->addSubview(title);
    return band;
}

void HomeworkDraftViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    Draft draft = draftAt(path);
    auto* nav = navigationController();
    if (!draft || !nav) return;
    auto form = std::make_shared<PublishHomeworkViewController>();
    form->setTitle(kFormTitle);
    form->isDrafts = true;
    form->isHomeJump = false;
    // The form gets the same object the list holds, not a copy; isDrafts and the row are set
    // before the push so that they are in place when the form appears.
    form->homeworkDraftRow = draft;
    nav->pushViewController(form, true);
}

}  // namespace quv
