/*
 * Shows one table in three sections: the term board, the tool grid and the learning apps.
 * createViews fills toolsArray, builds the grid from it and only then attaches the table, because
 * the row heights are read from the grid. Each load runs through requestCpList, started by
 * createViews, by a sign-in or by the retry under the table. A result replaces cpListDataSource_,
 * which the table's callbacks read by row, while a failure leaves it as it was. The board and the
 * grid are each made once and kept in a member, and the cells only hold them.
 */
#include "study/WdCPMainViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/StudyBoardViews.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(WdCPMainViewController)

namespace {

double wdMarketWidth() {
    return ui::Screen::main().bounds.width();
}

}  // namespace

WdCPMainViewController::WdCPMainViewController() {
    hideLeftNav = true;
}

// createViews registers this object as an observer, so the registration is taken back here.
WdCPMainViewController::~WdCPMainViewController() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Clears the shared list before filling it, so a second call does not double the tools.
void WdCPMainViewController::getMyToolsDataSource() {
    toolsArray->clear();
    for (const auto& tool : CPModuleData::getAllTools()) {
        // Skipped entries leave no gap: tools A, null, B become items 0 and 1. An index from the
        // grid therefore counts in toolsArray, not in getAllTools.
        if (!tool) continue;
        auto item = std::make_shared<TzCollectionCellModel>();
        item->modleId = tool->modelId;
        item->iconName = BaseHelperTheme::bundleFullPathName(tool->name).value_or("");
        item->titleName = tool->val;
        toolsArray->push_back(std::move(item));
    }
}

void WdCPMainViewController::createViews() {
    cpListDataSource_.clear();
    getMyToolsDataSource();
    // The tools' grid is laid out before the table first asks for its row.
    toolsView();
    // The table's height is the screen's less 20, 44 and 49: a screen 568 high gives 548 here and
    // a table of 455.
    const double applicationHeight = ui::Screen::main().bounds.height() - 20;
    mainTableView =
        View::make<ui::TableView>(Rect{0, 0, wdMarketWidth(), applicationHeight - 44 - 49}, ui::TableViewStyle::Plain);
    mainTableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    mainTableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(mainTableView);
    BaseHelperText::setExtraCellLineHidden(*mainTableView);
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kLogin,
                                                               weakly(&WdCPMainViewController::loginSuccess));
    // Apps are asked for now only if the prompt call returns true. Otherwise the first load waits
    // for loginSuccess.
    if (showLoginPromptViewWithText("")) requestCpList();
}

void WdCPMainViewController::loginSuccess(const platform::Notification& notification) {
    BaseLogicViewController::loginSuccess(notification);
    requestCpList();
}

void WdCPMainViewController::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    // The bar goes back to 0 first, so that setProgressVal has a distance to animate at each
    // appearance.
    if (blackboradView) blackboradView->zdProgressView->setProgress(0);
    setProgressVal();
}

// Zero in either field means not set. The defaults are stored before the board is looked for, so
// the fields hold usable values even while there is no board, and the divisor below is not zero.
void WdCPMainViewController::setProgressVal() {
    if (startWeek == 0) startWeek = 1;
    if (totalWeek == 0) totalWeek = 20;
    if (!blackboradView) return;
    auto bar = blackboradView->zdProgressView;
    // Both operands are doubles, so the fraction survives: 1 / 20 gives 0.05, where whole numbers
    // would give 0.
    const double progress = startWeek / totalWeek;
    // The block holds the bar itself and not this screen, so it needs nothing of the screen while
    // it runs.
    View::animate(platform::Duration(1000), platform::Duration(0), ui::AnimationOptions{},
                  [bar, progress] { bar->setProgress(progress); });
}

void WdCPMainViewController::requestCpList() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // One handler is passed for both result callbacks, so it may run more than once for a request.
    // That works because loadCpList replaces the list and does not append to it.
    auto loaded = whileShown([this](const CPListResult& result) {
        BaseHelperPrompts::hideProgressHudInView(*view());
        BaseHelperText::setExtraCellLineHidden(*mainTableView);
        loadCpList(result.cpList);
    });
    CPModuleData::requestCPList(nullptr, nullptr, loaded, loaded,
                                whileShown([this](const std::string& text, int64_t code) {
                                    // The loading sign goes first, then the lasting failure under
                                    // the table, if one is due, and last the passing text, which
                                    // is shown with or without apps.
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    showListFailure(code);
                                    showProgressHudWithFailText(text, code);
                                }));
}

void WdCPMainViewController::showListFailure(int64_t code) {
    // Apps shown stay, with the failure's text alone.
    if (!cpListDataSource_.empty()) return;
    // Not "no apps": the list did not load. The failure under the board and the tools.
    TzUIViewHelper::removePromptViewInView(*mainTableView);
    // The retry runs the whole request again, so a second failure comes back through this method.
    QuvUIDataPromptHelper::FailureAsTableFooter(*mainTableView, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*mainTableView);
        requestCpList();
    }));
}

// The list is replaced before reloadData, since the table's callbacks read it. An empty result
// also clears the apps shown before and puts up the "no apps" prompt, which a later result with
// apps removes.
void WdCPMainViewController::loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps) {
    cpListDataSource_ = apps;
    mainTableView->reloadData();
    if (!apps.empty()) {
        TzUIViewHelper::removePromptViewInView(*mainTableView);
    } else {
        TzUIViewHelper::showPromptViewInView(
            *mainTableView, Rect{0, 0, wdMarketWidth(), mainTableView->frame().height()}, kNoAppsText, nullptr);
    }
}

// Made once and then returned as it is, so table callbacks may call it freely. The height of 1000
// is provisional room for the first layout; the inner grid is then cut to its content.
std::shared_ptr<TzIconCollectionView> WdCPMainViewController::toolsView() {
    if (contactsView) return contactsView;
    contactsView = View::make<TzIconCollectionView>(Rect{0, 0, wdMarketWidth(), 1000});
    contactsView->delegate = asDelegate<TzIconCollectionViewDelegate>();
    contactsView->setDataSource(toolsArray);
    // The grid as tall as its laid-out items.
    auto inner = contactsView->iconCollectionView();
    // The content height is read after a layout pass, because it depends on how the items were
    // placed.
    inner->layoutIfNeeded();
    Rect frame = inner->frame();
    frame.size.height = inner->collectionViewLayout()->collectionViewContentSize().height;
    inner->setFrame(frame);
    return contactsView;
}

long WdCPMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    return section == 2 ? static_cast<long>(cpListDataSource_.size()) : 1;
}

double WdCPMainViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // The same 93 is the height of the board's frame in cellForRowAtIndexPath; change both
    // together.
    if (path.section == 0) return 93;
    if (path.section == 1) {
        auto inner = toolsView()->iconCollectionView();
        inner->layoutIfNeeded();
        return inner->collectionViewLayout()->collectionViewContentSize().height;
    }
    return 44;
}

std::shared_ptr<View> WdCPMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (section == 0) return nullptr;
    auto header = View::make<View>(Rect{0, 0, wdMarketWidth(), 24});
    header->setBackgroundColor(Color::withRGB255(241, 241, 241));
    auto label = View::make<ui::Label>(Rect{10, 0, 200, 15});
    label->setFont(ui::Font::system(13));
    label->setBackgroundColor(Color::clear());
    label->setText(section == 1 ? kToolsTitle : kAppsTitle);
    label->sizeToFit();
    header->addSubview(label);
    UIViewCategory::setSubViewsMiddle(*header);
    return header;
}

std::shared_ptr<ui::TableViewCell> WdCPMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& path) {
    if (path.section == 0) {
        auto cell = View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "WdBlackboardCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        if (!blackboradView) {
            blackboradView = BaseView::create<BlackboardView>(Rect{0, 0, wdMarketWidth(), 93});
            // Called after the member is set, because setProgressVal returns early without a
            // board. This covers a first appearance that came before the cell was made.
            setProgressVal();
        }
        cell->contentView()->addSubview(blackboradView);
        return cell;
    }
    if (path.section == 1) {
        auto cell = View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "WdToolsCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->contentView()->addSubview(toolsView());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TzIconLabelCell>(table.dequeueReusableCellWithIdentifier("WdAppCell"));
    if (!cell) cell = View::make<TzIconLabelCell>(ui::TableViewCellStyle::Default, "WdAppCell");
    // A negative row would turn into a very large number here and fail the range check below.
    const auto row = static_cast<size_t>(path.row);
    if (row < cpListDataSource_.size() && cpListDataSource_[row]) {
        UIImageViewCategory::setImageWithURLStr(cell->iconImgView(), cpListDataSource_[row]->thumb);
        cell->titleLabel()->setText(cpListDataSource_[row]->name);
    }
    return cell;
}

void WdCPMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    // Only the board and the apps answer a row tap. Taps in the tools' row arrive item by item
    // through collectionViewDidSelectItemAtIndexPath.
    if (path.section == 0) {
        RouteHelper::navigationToVCWithSelf(sharedController(), kTermScreen);
    } else if (path.section == 2) {
        const auto row = static_cast<size_t>(path.row);
        if (row < cpListDataSource_.size()) openCpTasteWithCpModel(cpListDataSource_[row]);
    }
}

void WdCPMainViewController::collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&, const ui::IndexPath& path) {
    navigationToSysToolsVC(path.item());
}

// The tool is recognised by its title and not by its position, so the tools may be reordered. A
// tool without a title, or an index outside the list, gets the "coming" text.
void WdCPMainViewController::navigationToSysToolsVC(long index) {
    if (index >= 0 && static_cast<size_t>(index) < toolsArray->size() &&
        (*toolsArray)[static_cast<size_t>(index)]->titleName == std::optional<std::string>(kSmsTool)) {
        RouteHelper::navigationToVCWithSelf(sharedController(), kComposerScreen,
                                            [](RouteParameters& p) { p["messageSendType"] = 2; });
        return;
    }
    showProgressHudWithText(kComingText);
}

}  // namespace quv
