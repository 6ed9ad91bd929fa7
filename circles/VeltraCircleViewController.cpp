/*
 * Loads circles from separate sources, merges them into one table and opens the tapped one in the
 * way its type asks for. Appearing, pulling down, signing in and signing out all lead to
 * getCircleListWhenNoData, directly or through the refresh header. Each source has its own list
 * and loading flag; a reply replaces that list, and combDataSource then rebuilds
 * allCircleDataSource, which the row methods index. A tap stores selectedCircle before anything
 * else, because the app-token callbacks receive only the grant and read the circle from there.
 */
#include "circles/VeltraCircleViewController.h"

#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "circles/CircleRequestService.h"
#include "circles/CircleTableViewCell.h"
#include "circles/JXQModuleData.h"
#include "circles/PartnerCircleLinks.h"
#include "core-session/QuvGlobal.h"
#include "data/BaseRequest.h"
#include "data/RoadTypes.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModuleData.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/buttons/NbButton.h"

namespace quv {

QUV_REGISTER_SCREEN(VeltraCircleViewController)

namespace ui = platform::ui;

namespace {

double partnerTabWidth() {
    return ui::Screen::main().bounds.width();
}

double partnerFrameHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
}

// An authorisation to hand on: a grant with something in it.
bool partnerHasGrant(const std::shared_ptr<CPAppGrantModel>& grant) {
    return grant && !grant->empty;
}

// Shared failure ending of the list and app-token requests; the progress view comes down first, so
// that it does not stay up beside the failure text.
void partnerHideAndFail(BaseViewController& screen, const std::string& text, int64_t code) {
    BaseHelperPrompts::hideProgressHudInView(*screen.view());
    screen.showProgressHudWithFailText(text, code);
}

}  // namespace

// ---- Building ----

void VeltraCircleViewController::loadData() {
    setTitle("圈子");
}

void VeltraCircleViewController::createViews() {
    double height = partnerFrameHeight() - 44;
    // Anyone but a teacher gets a table 49 points shorter, 93 less than partnerFrameHeight in all,
    // the same 93 that combDataSource takes off for the height of its empty prompt.
    if (!QuvGlobal::sharedQuvGlobal()->isTeacher()) height -= 49;
    tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, partnerTabWidth(), height}, ui::TableViewStyle::Plain);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    auto background =
        ui::View::make<ui::ImageView>(BaseHelperTheme::imageFromBundle(std::string("Circles"), "circle_bg"));
    // The cells have clear backgrounds, so this picture shows around the circles.
    tableView->setBackgroundView(background);
    view()->addSubview(tableView);
}

void VeltraCircleViewController::createEvents() {
    if (hideLeftNav) {
        updateSmallHeadImage();
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, notification::kUserInfoModified,
            whileShown([this](const platform::Notification&) { updateSmallHeadImage(); }));
    }
    initRefreshUI();
    registerNotify();
}

void VeltraCircleViewController::initRefreshUI() {
    initDownPullRefreshWithBlock(weakly(&VeltraCircleViewController::forceRefresh));
}

void VeltraCircleViewController::registerNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing before adding leaves one login observer even if registerNotify runs again; a second
    // one would start the refresh twice for one sign-in.
    center->removeObserver(this, notification::kLogin);
    center->addObserver(this, notification::kLogin, weakly(&VeltraCircleViewController::loginSuccess));
    // A sign-out refreshes too, so the list never keeps the last user's circles.
    center->removeObserver(this, notification::kLogout);
    center->addObserver(this, notification::kLogout, weakly(&VeltraCircleViewController::logoutSuccess));
}

void VeltraCircleViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    getCircleListWhenNoData();
}

void VeltraCircleViewController::loginSuccess(const platform::Notification& notification) {
    BaseTableViewLogicViewController::loginSuccess(notification);
    forceRefreshByFullTableView();
}

void VeltraCircleViewController::logoutSuccess(const platform::Notification&) {
    forceRefreshByFullTableView();
}

// ---- Loading ----

void VeltraCircleViewController::forceRefreshByFullTableView() {
    // The refresh goes through the pull-down header, whose block is forceRefresh. Without a table
    // there is no header to start, and viewDidAppear asks for the lists later.
    if (tableView) headerBeginRefreshing();
}

// Both resets have to precede the load. Without the first, endPullLoading would take this pull for
// one already ended and leave the header running; without the second, a pull soon after an earlier
// load would find the flags set and send nothing.
void VeltraCircleViewController::forceRefresh() {
    isEndPullLoading = false;
    setLoadingForNo();
    getCircleListWhenNoData();
}

// Called by forceRefresh and by the timer only. A reply or a failure leaves its flag set, so a
// source that failed is not asked again by a mere reappearance before one of these two has run.
void VeltraCircleViewController::setLoadingForNo() {
    isQuvCircleLoading = false;
    isQojCircleLoading = false;
    grownUpCircleLoading = false;
}

// Despite its name this also runs when circles are already listed; having some only suppresses the
// progress view.
void VeltraCircleViewController::getCircleListWhenNoData() {
    // Tested before any request starts: getQojCircleList sets its flag at once, so after that call
    // the condition could never hold and the progress view would never show.
    if (allCircleDataSource.empty() && !isQuvCircleLoading && !isQojCircleLoading && !grownUpCircleLoading) {
        BaseHelperPrompts::showProgressLoadingInView(*view());
    }
    if (!isQojCircleLoading) getQojCircleList();
    if (!grownUpCircleLoading && !QuvGlobal::sharedQuvGlobal()->getIsFreeUser()) {
        // The stored circles take the place of the outside list until the request replies. A free
        // user skips the whole block, stored circles included.
        grownUpDataSource =
            CircleRequestService::sharedCircleRequestService()->getLocalGrownUpCircleListWithPageSize(kOutsidePageSize);
        // Besides showing the stored circles, this merge hides the progress view and ends a
        // running pull-down, as each merge does.
        combDataSource();
        getGrownUpCircleList();
    }
    NSObjectTzPerformBlockAfterDelay::performBlock(weakly(&VeltraCircleViewController::setLoadingForNo),
                                                   kLoadingResetSeconds);
}

void VeltraCircleViewController::getQojCircleList() {
    isQojCircleLoading = true;
    std::string address;
    bool builtIn = false;
    // The callback writes to locals by reference and they are read right below, so this relies on
    // configUrlWithType calling it before returning; a later call would write to variables that no
    // longer exist.
    MainIndexModuleData::configUrlWithType(2, [&](const std::string& url, bool, bool isDefault) {
        address = url;
        builtIn = isDefault;
    });
    // Decided by the address alone and not by the reply, so the row for more circles can show even
    // when the partner list comes back empty. numberOfRowsInSection picks it up at the next
    // reload.
    isShowMoreCircle = builtIn;
    if (!builtIn) {
        JXQModuleData::requestCircleListWithUrl(address, weakly(&VeltraCircleViewController::requestQojCircleCallback),
                                                nullptr);
        return;
    }
    CircleRequestService::sharedCircleRequestService()->requestPartnerCircles(
        weakly(&VeltraCircleViewController::requestQojCircleCallback),
        whileShown([this](const std::string& text, int64_t code) {
            partnerHideAndFail(*this, text, code);
            QojFaile = true;
            // Each source's failure checks the other's flag, so a single failure shows just its
            // own text; the prompt in the table waits for the second one and carries that one's
            // code.
            if (grownUpFaile) showBothFailedPrompt(code);
            endPullLoading();
        }));
}

void VeltraCircleViewController::getGrownUpCircleList() {
    grownUpCircleLoading = true;
    // A reply replaces the stored circles as a whole, while a failure leaves them in the list.
    CircleRequestService::sharedCircleRequestService()->requestOutsideCircles(
        weakly(&VeltraCircleViewController::getGrownUpCircleListCallback),
        whileShown([this](const std::string& text, int64_t code) {
            partnerHideAndFail(*this, text, code);
            grownUpFaile = true;
            if (QojFaile) showBothFailedPrompt(code);
            endPullLoading();
        }));
}

void VeltraCircleViewController::getQuvCircleList() {
    isQuvCircleLoading = true;
    auto replace = whileShown([this](const std::vector<std::shared_ptr<QojCircle>>& covers) {
        quvCircleDattaSource = covers;
        combDataSource();
    });
    JXQModuleData::requestCircleCovers(nullptr, replace, replace, whileShown([this](const std::string&, int64_t) {
                                           BaseHelperPrompts::hideProgressHudInView(*view());
                                           endPullLoading();
                                       }));
}

void VeltraCircleViewController::showBothFailedPrompt(int64_t code) {
    // The retry has to be forceRefresh: after a failure the loading flags are still set, and
    // getCircleListWhenNoData alone would skip both sources.
    auto retry = [again = weakly(&VeltraCircleViewController::forceRefresh)](ui::Button& button) {
        button.addAction(ui::TouchUpInside, again);
    };
    // The empty prompt of the merge may be in the table already; the shared
    // prompt keeps a view's first one, so it would stay without a retry.
    TzUIViewHelper::removePromptViewInView(*tableView);
    QuvUIDataPromptHelper::FailureInView(*tableView, ui::Rect(), code, retry);
}

// The reply replaces the previous partner circles entirely, so an empty reply removes them from
// the table.
void VeltraCircleViewController::requestQojCircleCallback(const std::vector<std::shared_ptr<QojCircle>>& list) {
    VeltraDataSource = list;
    combDataSource();
}

void VeltraCircleViewController::getGrownUpCircleListCallback(const std::vector<std::shared_ptr<QojCircle>>& list) {
    grownUpDataSource = list;
    combDataSource();
}

// Several replies can follow one pull, and the first to arrive ends the header. The flag keeps the
// later ones from ending it again until forceRefresh clears it.
void VeltraCircleViewController::endPullLoading() {
    if (!isEndPullLoading) headerEndRefreshing();
    isEndPullLoading = true;
}

void VeltraCircleViewController::combDataSource() {
    BaseHelperPrompts::hideProgressHudInView(*view());
    endPullLoading();
    // Rebuilt from nothing on each call, so this can run after any reply and in any order: the
    // groups keep their places even if the outside circles arrive before the partner's. Nothing is
    // matched between groups, so a circle present in two of them is listed twice.
    allCircleDataSource.clear();
    for (const auto* group : {&quvCircleDattaSource, &VeltraDataSource, &grownUpDataSource}) {
        allCircleDataSource.insert(allCircleDataSource.end(), group->begin(), group->end());
    }
    if (!grownUpDataSource.empty() || !VeltraDataSource.empty()) {
        // Takes away an empty or failed prompt left by an earlier round, which would otherwise
        // stay over the circles.
        TzUIViewHelper::removePromptViewInView(*tableView);
    } else {
        QuvUIDataPromptHelper::showPromptViewInView(*tableView, {0, 150, partnerTabWidth(), partnerFrameHeight() - 93},
                                                    kEmptyIcon, kEmptyOldIcon, kEmptyText,
                                                    [](ui::Label& label) { label.setTextColor(ui::Color::white()); });
    }
    // Has to come after the rebuild, since the row count and the cells are read from
    // allCircleDataSource.
    tableView->reloadData();
}

// ---- Rows ----

long VeltraCircleViewController::numberOfRowsInSection(ui::TableView&, long) {
    // With two partner circles, three outside ones and no own covers there are 5 rows;
    // isShowMoreCircle adds a sixth at index 5, the first index past the circles, which
    // cellForRowAtIndexPath answers with plusCell.
    return static_cast<long>(allCircleDataSource.size()) + (isShowMoreCircle ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> VeltraCircleViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& path) {
    if (path.row >= static_cast<long>(allCircleDataSource.size())) return plusCell(table);
    auto cell = std::dynamic_pointer_cast<CircleTableViewCell>(
        table.dequeueReusableCellWithIdentifier(CircleTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell =
            ui::View::make<CircleTableViewCell>(ui::TableViewCellStyle::Value1, CircleTableViewCell::kReuseIdentifier);
        cell->setBackgroundColor(ui::Color::clear());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // Runs for reused cells as well as new ones, as a reused cell still shows the circle of its
    // former row.
    cell->setCircleData(allCircleDataSource[static_cast<size_t>(path.row)]);
    return cell;
}

std::shared_ptr<ui::TableViewCell> VeltraCircleViewController::plusCell(ui::TableView& table) {
    // The separate identifier keeps this cell from being handed out for a circle. Its content
    // never varies, so a reused one goes back as it is, with its button and label already
    // connected.
    if (auto reused = table.dequeueReusableCellWithIdentifier(kPlusCellIdentifier)) return reused;
    auto cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kPlusCellIdentifier);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double w = partnerTabWidth();
    // The button is 150 high and starts 10 down, which leaves 10 points above and below it in a
    // row of kRowHeight, 170.
    auto button =
        NbButton::buttonWithFrame({10, 10, w - 20, 150}, 0, weakly(&VeltraCircleViewController::getMoreCirles));
    button->setBackgroundColor(ui::Color::white());
    button->setImage(BaseHelperTheme::themeImageWithImageName("veltraPlus"));
    // The position is relative to the button, which is w - 20 wide: at a screen width of 320 the
    // button is 300 and the 80-point label starts at 110, leaving 110 on either side.
    auto label = ui::View::make<ui::Label>(ui::Rect{(w - 20 - 80) / 2, 110, 80, 20});
    label->setText(kMoreCirclesText);
    label->setFont(ui::Font::system(13));
    label->setTextColor(ui::Color::lightGray());
    label->setTextAlignment(ui::TextAlignment::Center);
    // Once it accepts touches, the label takes those that land on it instead of the button
    // beneath, so it needs a tap recogniser of its own leading to the same method.
    label->setUserInteractionEnabled(true);
    label->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [more = weakly(&VeltraCircleViewController::getMoreCirles)](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureRecognized) more();
        }));
    button->addSubview(label);
    cell->contentView()->addSubview(button);
    return cell;
}

// ---- Opening a circle ----

void VeltraCircleViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // The row for more circles holds no circle: only its button and label act.
    if (path.row < 0 || path.row >= static_cast<long>(allCircleDataSource.size())) return;
    selectedCircle = allCircleDataSource[static_cast<size_t>(path.row)];
    // The methods called from the switch dereference selectedCircle unchecked and rely on this
    // test.
    if (!selectedCircle) return;
    // A type without a case here does nothing when tapped, so a new kind of circle needs a case as
    // well as a place in combDataSource.
    switch (selectedCircle->circleType) {
        case 1:
        case 2:
        case 3:
            navigationToCircleListVC();
            break;
        case circleType::kOutside:
            navigationToGrownUpVC();
            break;
        case circleType::kPartner:
            openPartnerCircle();
            break;
        default:
            break;
    }
}

void VeltraCircleViewController::navigationToCircleListVC() {
    // Copied into the closure, so the title does not depend on selectedCircle when the parameters
    // are filled in. The other parameters are the same for types 1, 2 and 3.
    const std::string title = selectedCircle->circleName.value_or("");
    RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "CirclesListViewController",
                                        [title](RouteParameters& p) {
                                            p["circleType"] = int64_t{2};
                                            p["topicType"] = int64_t{0};
                                            p["isSquare"] = false;
                                            p["title"] = title;
                                        });
}

void VeltraCircleViewController::navigationToGrownUpVC() {
    const std::string cpId = selectedCircle->cpId.value_or("");
    // A circle that names no learning app needs no token: its address opens directly, with an
    // empty title. Otherwise the opening continues in requestFor3rdAuthCallbackWithGrown.
    if (cpId.empty()) {
        goToWebviewWithUrlString(selectedCircle->url.value_or(""), "");
        return;
    }
    CPModuleData::requestCPAppAuth(
        cpId, "", nullptr, weakly(&VeltraCircleViewController::requestFor3rdAuthCallbackWithGrown),
        whileShown([this](const std::string& text, int64_t code) { partnerHideAndFail(*this, text, code); }));
}

void VeltraCircleViewController::requestFor3rdAuthCallbackWithGrown(const std::shared_ptr<CPAppGrantModel>& grant) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    // This test comes before grant->token is read, because the grant can be null.
    if (!partnerHasGrant(grant)) {
        showProgressHudWithText(kAuthFailedText);
        return;
    }
    const std::string url = selectedCircle ? selectedCircle->url.value_or("") : std::string();
    // An empty url and one for which no token address can be made end alike in the no-address
    // text; there is no fallback to opening the plain url without the token.
    auto address = url.empty() ? std::nullopt : CircleRequestService::outsideCircleAddressWithToken(url, grant->token);
    if (!address) {
        showProgressHudWithText(kNoAddressText);
        return;
    }
    navigationToWebViewWithUrl(*address);
}

void VeltraCircleViewController::openPartnerCircle() {
    auto statistics = StatisticsService::sharedStatisticsService();
    // Without the partner app no token is requested: the circle's page is opened from its
    // minisite, or from an empty string if it has none.
    if (!PartnerCircleLinks::canOpenPartnerApp()) {
        statistics->openOmbrelWebApp();
        navigationToWebViewWithUrl(PartnerCircleLinks::circlePageAddress(selectedCircle->minisite.value_or("")));
        return;
    }
    statistics->openOmbrelApp();
    // The progress view stays up while the token is fetched, so both endings have to hide it: the
    // callback does so first, a failure through partnerHideAndFail.
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kOpeningPartnerText), std::nullopt, false, false);
    CPModuleData::requestCPAppAuth(
        PartnerCircleLinks::kPartnerAppId, "", nullptr,
        weakly(&VeltraCircleViewController::requestFor3rdAuthCallbackWithQoj),
        whileShown([this](const std::string& text, int64_t code) { partnerHideAndFail(*this, text, code); }));
}

void VeltraCircleViewController::requestFor3rdAuthCallbackWithQoj(const std::shared_ptr<CPAppGrantModel>& grant) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    if (!partnerHasGrant(grant)) {
        showProgressHudWithText(kAuthFailedText);
        return;
    }
    // The circle is checked again because this runs after the token request, not directly from the
    // tap; with no circle or no id an empty id goes into the launch address.
    const std::string circleId = selectedCircle ? selectedCircle->circleId.value_or("") : std::string();
    openInPartnerApp(PartnerCircleLinks::circleLaunchAddress(circleId, grant));
}

// Opens the launch address in the partner app; when it cannot be opened,
// the partner site's trust prompt in the browser.
void VeltraCircleViewController::openInPartnerApp(const std::optional<std::string>& address) {
    // A missing address and a refused openURL lead to the same browser page, so the callers can
    // pass on an empty optional without checking it.
    if (address && ui::Application::shared()->openURL(*address)) return;
    goToWebviewWithUrlString(PartnerCircleLinks::trustPromptAddress(), "");
}

void VeltraCircleViewController::getMoreCirles() {
    auto statistics = StatisticsService::sharedStatisticsService();
    if (!PartnerCircleLinks::canOpenPartnerApp()) {
        statistics->openOmbrelWebApp();
        // Called directly with an empty title: navigationToWebViewWithUrl would head this page
        // with the name of the circle tapped last, which has nothing to do with the page for more
        // circles.
        goToWebviewWithUrlString(
            MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kPartnerMoreCirclesPage)
                .value_or(""),
            "");
        return;
    }
    statistics->openOmbrelApp();
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kOpeningPartnerText), std::nullopt, false, false);
    CPModuleData::requestCPAppAuth(
        PartnerCircleLinks::kPartnerAppId, "", nullptr,
        whileShown([this](const std::shared_ptr<CPAppGrantModel>& grant) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (!partnerHasGrant(grant)) {
                showProgressHudWithText(kAuthFailedText);
                return;
            }
            openInPartnerApp(PartnerCircleLinks::moreCirclesLaunchAddress(grant));
        }),
        whileShown([this](const std::string& text, int64_t code) { partnerHideAndFail(*this, text, code); }));
}

void VeltraCircleViewController::navigationToWebViewWithUrl(const std::string& url) {
    // The page is titled with the selected circle's name, so this suits only pages that belong to
    // that circle.
    goToWebviewWithUrlString(url, selectedCircle ? selectedCircle->circleName.value_or("") : std::string());
}

}  // namespace quv
