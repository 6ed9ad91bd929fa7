/*
 * Runs the study tab's table from three separate requests: the app list with its advertisements,
 * the banners and the study records. refreshData starts them, and each answer is kept in a field
 * of its own for the table methods to read. The role and StudyMainLook decide which sections
 * exist, and changeTeacherSectionToParent turns a section number into the kind of content those
 * methods branch on. Taps on advertisements, banners and the study path pass through whenAllowed.
 * createFields has to run before createViews and createEvents, because both use tableView.
 */
#include "study/StudyMainViewController.h"

#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BeginnerGuideManager.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "session/ServiceStateNotice.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/StudyBannerViews.h"
#include "study/StudyCells.h"
#include "study/StudyMainLook.h"
#include "study/StudyMainViews.h"
#include "study/StudyPathViewController.h"
#include "utilities/NSDateCategory.h"
#include "views/buttons/CellButton.h"
#include "views/pagers/ADScrollView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(StudyMainViewController)

namespace {

constexpr const char* kStudyMainQuestionnaires = "cn.nerbo.quv.newQuestionnaires";

double studyMainWidth() {
    return ui::Screen::main().bounds.width();
}

Color studyMainGround() {
    return Color::withRGB255(238, 237, 236);
}

}  // namespace

StudyMainViewController::StudyMainViewController() {
    hideLeftNav = true;
}

bool StudyMainViewController::showsParentSections() const {
    // Asked afresh on each call, so a change of role takes effect when the table next reloads. The
    // section count and the row heights both rest on this answer and must go on using it together.
    return !StudyMainLook::current().appsOnly && !QuvGlobal::sharedQuvGlobal()->isTeacher();
}

// A kind doubles as the section number of the three-section layout, so a section passes through
// unchanged there. In the one-section layouts section 0 holds the apps and has to be mapped: a
// teacher's section 0 gives kAppKind, not the banner.
long StudyMainViewController::changeTeacherSectionToParent(long section) const {
    if (StudyMainLook::current().appsOnly) return kAppKind;
    if (QuvGlobal::sharedQuvGlobal()->isTeacher() && section == 0) return kAppKind;
    return section;
}

void StudyMainViewController::createFields() {
    tableView = View::make<ui::TableView>(Rect{}, ui::TableViewStyle::Plain);
}

void StudyMainViewController::createViews() {
    // On a screen 667 points high the table gets 623, or the full 667 for a teacher where the look
    // asks for it. The role is read once here, so a later change of role does not resize the
    // table.
    double height = screenSize.height - 44;
    if (StudyMainLook::current().teacherTableFullHeight && QuvGlobal::sharedQuvGlobal()->isTeacher())
        height = screenSize.height;
    tableView->setFrame(Rect{0, 0, studyMainWidth(), height});
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void StudyMainViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing the name first leaves this object with one registration for it, so a sign-in does
    // not run loginSuccess twice.
    center->removeObserver(this, notification::kLogin);
    center->addObserver(this, notification::kLogin, weakly(&StudyMainViewController::loginSuccess));
    const bool avatar = StudyMainLook::current().drawsAvatar;
    auto* nav = navigationController();
    // The avatar notices are followed only when this screen is the first on its navigation stack,
    // not when it was pushed on top of another.
    if (avatar && nav && nav->viewControllers().size() <= 1) {
        auto redraw = whileShown([this](const platform::Notification&) { updateSmallHeadImage(); });
        for (const char* name : {notification::kLogout, notification::kUserInfoModified}) {
            center->removeObserver(this, name);
            center->addObserver(this, name, redraw);
        }
        center->removeObserver(this, kStudyMainQuestionnaires);
        center->addObserver(this, kStudyMainQuestionnaires, weakly(&StudyMainViewController::updateHeadImageRedFlag));
    }
    initDownPullRefreshWithBlock(weakly(&StudyMainViewController::refreshData));
    // The apps' ordered marks follow every order, wherever the list stands.
    serviceState::observe(this, weakly(&StudyMainViewController::requestCpList));
    // The notices above report later changes, so the first drawing is started here.
    if (avatar && !QuvGlobal::sharedQuvGlobal()->isTeacher()) updateSmallHeadImage();
}

void StudyMainViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    // Tests the field and not adScrollView(), which would create the view just to register it.
    if (adScrollView_) adScrollView_->addNotification();
}

void StudyMainViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    // Undoes the registration from viewWillAppear, so the two calls have to stay paired.
    if (adScrollView_) adScrollView_->removeNotification();
}

void StudyMainViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // Keeps quick returns to the tab from reloading each time: while isLoading_ is set, appearing
    // starts no refresh. The one-shot timer calls setLoadingForNo after kRefreshGuard.
    if (!isLoading_) {
        isLoading_ = true;
        guardTimer_ =
            platform::Timer::scheduled(kRefreshGuard, false, weakly(&StudyMainViewController::setLoadingForNo));
        refreshData();
    }
    askForStudyTabGuide(*this);
}

// Refreshes at once without looking at isLoading_, because what was loaded before the sign-in may
// belong to another role or to nobody.
void StudyMainViewController::loginSuccess(const platform::Notification& notification) {
    BaseTableViewLogicViewController::loginSuccess(notification);
    refreshData();
    if (StudyMainLook::current().drawsAvatar) updateSmallHeadImage();
}

// ---- Refresh -----------------------------------------------------------------------------------

void StudyMainViewController::refreshData() {
    // Must be cleared before the requests start; left true from the last round, it would make
    // endPullLoading return early and the pull header would stay open.
    isEndPullLoading_ = false;
    requestCpList();
    // A teacher has neither a banner nor a record section, so those two requests are left out.
    if (!QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        requestCPBanner();
        loadStudyData();
    }
}

// Several requests answer one pull, in no fixed order. The first answer closes the header and sets
// the flag, and the later ones find it set and do nothing.
void StudyMainViewController::endPullLoading() {
    if (isEndPullLoading_) return;
    headerEndRefreshing();
    isEndPullLoading_ = true;
}

void StudyMainViewController::requestCpList() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // Results handed to the first callback are dropped; only the second one fills the screen.
    CPModuleData::requestCPList(
        nullptr, nullptr, [](const CPListResult&) {}, whileShown([this](const CPListResult& result) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // An earlier empty or failed load may have left its prompt in the table or in the
            // footer view, so both are cleared before the new result is shown.
            TzUIViewHelper::removePromptViewInView(*tableView);
            TzUIViewHelper::removePromptViewInView(*footerView());
            tableView->setTableFooterView(nullptr);
            // Forgetting the failure here stops a later banner or record answer from putting the
            // failure footer back over a good result.
            listFailure_.reset();
            endPullLoading();
            loadCpList(result.cpList);
            loadAdvData(result.advList);
            // Tested after loadCpList, which has just replaced the list. The footer view is
            // attached first and its frame then places the prompt, so the text sits below the
            // sections above.
            if (cpListDataSource_.empty()) {
                tableView->setTableFooterView(footerView());
                QuvUIDataPromptHelper::showPromptViewInView(*tableView, footerView()->frame(), kEmptyIcon,
                                                            kOldEmptyIcon, 10, kNoAppsText, nullptr);
            }
        }),
        whileShown([this](const std::string& text, int64_t code) { showListFailure(text, code); }));
}

void StudyMainViewController::showListFailure(const std::string& text, int64_t code) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    endPullLoading();
    // The code is stored before placeListFailure reads it, and it stays stored so that the footer
    // can be placed again after the banners or records arrive.
    listFailure_ = code;
    placeListFailure();
    showProgressHudWithFailText(text, code);
}

void StudyMainViewController::placeListFailure() {
    // Apps shown stay, with the failure's text alone.
    if (!listFailure_ || !cpListDataSource_.empty()) return;
    TzUIViewHelper::removePromptViewInView(*tableView);
    // Retrying asks for the app list alone; banners and records have requests of their own.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, *listFailure_, whileShown([this] { requestCpList(); }));
}

void StudyMainViewController::requestCPBanner() {
    // The banners can be drawn twice, first from the stored result and then from the answer. Only
    // the answer or a failure ends the pull, since the stored result says nothing about the
    // request.
    CPModuleData::requestCPBanners([] {}, whileShown([this](const CPBannerResult& stored) { reloadCPBanner(stored); }),
                                   whileShown([this](const CPBannerResult& banners) {
                                       endPullLoading();
                                       reloadCPBanner(banners);
                                   }),
                                   whileShown([this](const std::string& text, int64_t code) {
                                       endPullLoading();
                                       showProgressHudWithFailText(text, code);
                                   }));
}

void StudyMainViewController::loadStudyData() {
    CPModuleData::requestCPScoreFirstPage(
        kPageSize, [] {}, whileShown([this](const CPScoreResult& result) {
            endPullLoading();
            // The list holds just the first page while totalScore_ counts all records; recordCell
            // needs both to tell how many are not shown.
            scoreArray_ = result.list;
            totalScore_ = result.total;
            if (!scoreArray_.empty()) tableView->reloadData();
            // The record rows lie above the app list, so a failure footer is placed again once
            // they have changed.
            placeListFailure();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            endPullLoading();
            showProgressHudWithFailText(text, code);
        }));
}

void StudyMainViewController::loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps) {
    cpListDataSource_ = apps;
    // Reloads all sections and not just the apps, as the header height can also depend on whether
    // this list is empty.
    tableView->reloadData();
}

void StudyMainViewController::loadAdvData(const std::vector<std::shared_ptr<ADModel>>& ads) {
    advImgNameList_ = ads;
    // Without advertisements the header is removed, but updateAdvView still runs and empties the
    // pager, so old pages do not return with it later.
    tableView->setTableHeaderView(ads.empty() ? nullptr : std::static_pointer_cast<View>(adScrollView()));
    updateAdvView();
}

void StudyMainViewController::updateAdvView() {
    std::vector<std::shared_ptr<ADViewModel>> pages;
    for (const auto& ad : advImgNameList_) {
        auto page = std::make_shared<ADViewModel>();
        // An empty entry still gets a page, with an empty address. Skipping it would shift the
        // page numbers against advImgNameList_, and navigationToWebVC would open the wrong
        // advertisement.
        page->imageUrl = ad ? ad->adImage.value_or("") : "";
        pages.push_back(std::move(page));
    }
    adScrollView()->reloadCollectionViewWithNewList(std::move(pages));
}

void StudyMainViewController::reloadCPBanner(const CPBannerResult& banners) {
    // The banner view takes its template when it is made, so the old one is dropped and
    // bannerModel() builds a new one during the reload. Without this the new banners would not
    // appear.
    bannerModel_.reset();
    bannerDic_ = banners;
    tableView->reloadData();
    placeListFailure();
}

long StudyMainViewController::getBannerModeType() const {
    // Template 0 stands in until banners with a template have arrived; the row height and the
    // banner view both take their number from here and so agree.
    if (!bannerDic_ || !bannerDic_->bannerTemplate) return 0;
    return StudyBannerModel::templateNumber(*bannerDic_->bannerTemplate);
}

// ---- Lazily made views -------------------------------------------------------------------------

std::shared_ptr<StudyBannerModel> StudyMainViewController::bannerModel() {
    // Made on first use after each reloadCPBanner and then kept, so scrolling the banner row in
    // and out does not rebuild it.
    if (!bannerModel_) {
        bannerModel_ = BaseView::create<StudyBannerModel>(Rect{}, getBannerModeType());
        bannerModel_->bannerDelegate = asDelegate<StudyBannerModelSelectedDelegate>();
        bannerModel_->setBackgroundColor(Color::clear());
        if (bannerDic_) bannerModel_->setupModelArray(bannerDic_->items);
    }
    return bannerModel_;
}

std::shared_ptr<ADScrollView> StudyMainViewController::adScrollView() {
    if (!adScrollView_) {
        adScrollView_ = View::make<ADScrollView>(Rect{0, 0, studyMainWidth(), 120}, 3.0,
                                                 std::vector<std::shared_ptr<ADViewModel>>{});
        adScrollView_->TapActionBlock = weakly(&StudyMainViewController::navigationToWebVC);
    }
    return adScrollView_;
}

std::shared_ptr<View> StudyMainViewController::footerView() {
    // One view serves all empty results, which is why requestCpList removes the old prompt from it
    // before adding another.
    if (!footerView_) footerView_ = View::make<View>(Rect{0, 0, studyMainWidth(), 350});
    return footerView_;
}

// ---- Reactions ---------------------------------------------------------------------------------

void StudyMainViewController::whenAllowed(std::function<void()> action) {
    // Signing in comes first and the level check second, and the action runs only if neither stops
    // it. The action is copied into the closure, so it may run after the caller has returned;
    // callers must capture values, not references to their locals.
    needLoginFunctionWithAction(
        whileShown([this, action] {
            // Where the look does not check levels, the helper is not called at all. A refusal
            // ends here, and the level passed to the callback goes to the alert.
            if (StudyMainLook::current().checksLevel &&
                !UserLevelHelper::haveLevelToDoWithFunctionName(
                    kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }))) {
                return;
            }
            action();
        }),
        nullptr, true);
}

void StudyMainViewController::openOrDetail(const std::shared_ptr<CPModel>& app) {
    if (app->isCanOpenThirdPartApp()) {
        openCpTasteWithCpModel(app);
        return;
    }
    // The id is copied out so that the parameter function does not depend on the app object.
    const int64_t cpId = app->cpId;
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPDetailViewController",
                                        [cpId](RouteParameters& p) { p["cpId"] = cpId; });
}

void StudyMainViewController::handleAction(ui::Control& sender) {
    const auto row = static_cast<size_t>(sender.tag());
    // The tag was set by cellForRowAtIndexPath. A negative value turns into a huge unsigned row
    // and is refused together with rows past the end.
    if (row >= cpListDataSource_.size()) return;
    auto app = cpListDataSource_[row];
    // Counted for each button tap, whether the app opens directly or its detail is pushed.
    StatisticsService::sharedStatisticsService()->recommendationWithCpId(std::to_string(app->cpId));
    openOrDetail(app);
}

void StudyMainViewController::navigationToWebVC(long index) {
    whenAllowed([this, index] {
        // Checked inside the action and not at the tap, because the list may have been replaced by
        // a refresh while the user was signing in.
        if (index < 0 || static_cast<size_t>(index) >= advImgNameList_.size()) return;
        currentAdvModel_ = advImgNameList_[static_cast<size_t>(index)];
        StatisticsService::sharedStatisticsService()->thirdAppAdvertisementWithAdvertId(
            std::to_string(currentAdvModel_->adId));
        if (!QuvGlobal::sharedQuvGlobal()->isTeacher()) setLoadingForNo();
        goToWebviewWithCpIdOrAppId("", currentAdvModel_->adUrl, currentAdvModel_->title.value_or(""));
    });
}

void StudyMainViewController::modelSelectedIndex(StudyBannerModel&, int64_t index) {
    // Tested before whenAllowed, so a banner that opens nothing does not ask the user to sign in.
    if (!StudyMainLook::current().opensBanners) return;
    whenAllowed([this, index] {
        // The banners can also change or be missing by the time the action runs, so both are
        // tested at this point.
        if (!bannerDic_ || index < 0 || static_cast<size_t>(index) >= bannerDic_->items.size()) return;
        selectBannerModel_ = bannerDic_->items[static_cast<size_t>(index)];
        StatisticsService::sharedStatisticsService()->moduleThirdWithBannerId(
            std::to_string(selectBannerModel_->bannerId));
        goToWebviewWithCpIdOrAppId(selectBannerModel_->appId.value_or(""), selectBannerModel_->url,
                                   selectBannerModel_->title.value_or(""));
    });
}

void StudyMainViewController::studyPathAction() {
    whenAllowed([this] {
        // The table already shows the first two records, so the path opens only with a third. This
        // is the same limit by which recordCell chooses its text.
        if (totalScore_ <= 2) return;
        setLoadingForNo();
        if (auto* nav = navigationController())
            nav->pushViewController(std::make_shared<StudyPathViewController>(), true);
    });
}

// ---- Table -------------------------------------------------------------------------------------

long StudyMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    return showsParentSections() ? 3 : 1;
}

long StudyMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    switch (changeTeacherSectionToParent(section)) {
        case kBannerKind:
            return 1;
        case kRecordKind:
            // Up to two records and one closing row: no records give 1 row, one gives 2, and two
            // or more give 3. recordCell relies on exactly these counts to find its closing row.
            return std::min<long>(static_cast<long>(scoreArray_.size()) + 1, 3);
        default:
            return static_cast<long>(cpListDataSource_.size());
    }
}

double StudyMainViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // Works on raw section numbers, so the order banner, records, apps must stay the same as in
    // changeTeacherSectionToParent. The single-section layouts hold apps alone.
    if (!showsParentSections()) return 150;
    if (path.section == 0) return StudyBannerModel::heightForBannerModelType(getBannerModeType());
    return path.section == 1 ? 60 : 150;
}

double StudyMainViewController::heightForHeaderInSection(ui::TableView&, long) {
    // viewForHeaderInSection applies the same condition and returns no view, so the two have to
    // change together.
    if (StudyMainLook::current().hidesEmptyListHeader && cpListDataSource_.empty()) return 0;
    return 30;
}

std::shared_ptr<View> StudyMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (StudyMainLook::current().hidesEmptyListHeader && cpListDataSource_.empty()) return nullptr;
    auto header = View::make<StudySectionView>(Rect{0, 0, studyMainWidth(), 30});
    header->setIndicatorColor(BaseHelperTheme::currentThemeColor());
    header->setBackgroundColor(studyMainGround());
    const long kind = changeTeacherSectionToParent(section);
    header->titleLabel()->setText(kind == kBannerKind   ? kBannerTitle
                                  : kind == kRecordKind ? kRecordsTitle
                                                        : kAppsTitle);
    return header;
}

std::shared_ptr<ui::TableViewCell> StudyMainViewController::recordCell(long row) {
    // Made new for each row and not dequeued: the closing row removes the standard parts from its
    // cell, and a recycled one would lack them for a record.
    auto cell = View::make<StudyLineMainTableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(studyMainGround());
    const auto count = static_cast<long>(scoreArray_.size());
    // With three or more records loaded, row 2 is filled here too, but the closing row below then
    // takes those parts out again.
    if (row < count) {
        const auto& record = scoreArray_[static_cast<size_t>(row)];
        cell->studyTitle()->setText(record->des);
        cell->time()->setText(NSDateCategory::formatDate(record->datetime, 1));
        UIImageViewCategory::setImageWithURLStr(cell->rightImageView(), record->thumb,
                                                BaseHelperTheme::themeImageWithImageName(kRecordPlaceholder));
    }
    // Holds a text only for the closing row, which is row 0 without records, row 1 after a single
    // record and row 2 otherwise. Any other row returns as a plain record.
    std::optional<std::string> button;
    if (count == 0 && row == 0) {
        button = kNoRecordsText;
    } else if (count == 1 && row == 1) {
        button = kNoMoreRecordsText;
    } else if (count >= 2 && row == 2) {
        char text[96];
        // With a total of 7 the number written is 5, the records beyond the two shown. The buffer
        // size limits the text, so a longer format would be cut short, not overrun.
        std::snprintf(text, sizeof text, kMoreRecordsFormat, static_cast<long>(totalScore_ - 2));
        // Exactly two records leave nothing further to count, so the text for no more records
        // replaces a line that would say 0.
        button = totalScore_ == 2 ? std::string(kNoMoreRecordsText) : std::string(text);
    }
    if (!button) return cell;
    for (const auto& part :
         std::vector<std::shared_ptr<View>>{cell->studyTitle(), cell->time(), cell->redView(), cell->rightImageView()})
        part->removeFromSuperview();
    auto study = View::make<ui::Button>(Rect{0, 0, 200, 20});
    study->titleLabel()->setFont(Font::system(13));
    study->setTitle(*button);
    study->setTitleColor(BaseHelperTheme::currentThemeColor());
    study->setTitleColor(Color::withRGBA(0, 1, 1), ui::StateHighlighted);
    study->setTitleColor(Color::withRGBA(0, 1, 1), ui::StateSelected);
    study->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { studyPathAction(); }));
    // Centred on the back view's bounds because the button is added to that view and uses its
    // coordinates.
    study->setCenter(cell->backView()->bounds().center());
    cell->backView()->addSubview(study);
    return cell;
}

std::shared_ptr<ui::TableViewCell> StudyMainViewController::bannerCell() {
    auto cell = View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "SectionId");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(studyMainGround());
    // The cell stays empty until the first banners arrive, whether stored or fetched.
    if (bannerDic_) cell->contentView()->addSubview(bannerModel());
    return cell;
}

std::shared_ptr<ui::TableViewCell> StudyMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& path) {
    const long kind = changeTeacherSectionToParent(path.section);
    if (kind == kBannerKind) return bannerCell();
    if (kind == kRecordKind) return recordCell(path.row);
    auto cell = std::dynamic_pointer_cast<StudyCPTableViewCell>(
        table.dequeueReusableCellWithIdentifier(StudyCPTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<StudyCPTableViewCell>();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        // Added once, when the cell is made; on reuse the action is already there and only the tag
        // changes.
        cell->handleBtn()->addAction(ui::TouchUpInside, weakly(&StudyMainViewController::handleAction));
    }
    const auto row = static_cast<size_t>(path.row);
    // Written for each row, since a reused cell still carries the tag of its former row and the
    // button would open that app.
    cell->handleBtn()->setTag(path.row);
    if (row < cpListDataSource_.size()) cell->setupModel(cpListDataSource_[row]);
    return cell;
}

void StudyMainViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // Banner and record rows do nothing here; their taps are handled by the banner view and the
    // button inside the cell.
    if (changeTeacherSectionToParent(path.section) != kAppKind) return;
    const auto row = static_cast<size_t>(path.row);
    if (row >= cpListDataSource_.size()) return;
    auto app = cpListDataSource_[row];
    // Unlike the row's button, a tap on the row sends a free user to the detail even when the app
    // could be opened. The statistic is also counted only on the way to the detail, not for an app
    // opened directly.
    if (!QuvGlobal::sharedQuvGlobal()->getIsFreeUser() && app->isCanOpenThirdPartApp()) {
        openCpTasteWithCpModel(app);
        return;
    }
    StatisticsService::sharedStatisticsService()->recommendationWithCpId(std::to_string(app->cpId));
    const int64_t cpId = app->cpId;
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPDetailViewController",
                                        [cpId](RouteParameters& p) { p["cpId"] = cpId; });
}

}  // namespace quv
