#include "study/CPDetailViewController.h"

#include <utility>

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BundleTexts.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UIViewCategory.h"
#include "helpers/UnknownOutcomeMark.h"
#include "helpers/UserLevelHelper.h"
#include "images/NbSideScrollingImagePicker.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "statistics/UserBehaviorStatistics.h"
#include "study/CPDetailViews.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/StudyLooks.h"
#include "utilities/MoneyText.h"
#include "utilities/TzStaticHelper.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CPDetailViewController)

// Opened by name with "cpId", or with "model", an app whose id it takes.
class RouterForCPDetailViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto detail = std::make_shared<CPDetailViewController>();
        if (auto model = route::valueOf<std::shared_ptr<CPModel>>(parameters, "model"); model && *model) {
            detail->setCpId((*model)->cpId);
        } else {
            detail->setCpId(route::number(parameters, "cpId"));
        }
        navigationViewController = detail;
        pushTarget(detail);
    }
};

QUV_REGISTER_ROUTE(RouterForCPDetailViewController)

namespace {

constexpr const char* kLevelFunction = "LevelFor_CampusMainViewController";
constexpr const char* kStudyMainScreen = "StudyMainViewController";

double detailWidth() {
    return platform::ui::Screen::main().bounds.width();
}

Color rowGround() {
    return Color::withRGB255(248, 247, 246);
}

// The height of a text in the rows' font, plus the title's room.
double rowHeightOf(const std::string& text) {
    return BaseHelperText::getSizeWithString(text, Font::system(13), detailWidth() - 40, 0).height + 60;
}

std::string providerText(const CPModel& app) {
    return app.provider + "\n" + app.serviceTel;
}

std::shared_ptr<NbButton> barButton(const Rect& frame, const std::string& title, const Color& ground,
                                    std::function<void()> action) {
    auto button = NbButton::buttonWithFrame(frame, 0, std::move(action));
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->setBackgroundColor(ground);
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    return button;
}

}  // namespace

void CPDetailViewController::loadData() {
    cellHeightArray_ = {190, 110, 110, 110};
}

void CPDetailViewController::createFields() {
    createFooterView();
}

void CPDetailViewController::createViews() {
    setTitle(kTitle);
    configTableView();
}

void CPDetailViewController::createEvents() {
    serviceState::observe(this, weakly(&CPDetailViewController::readState));
    platform::NotificationCenter::defaultCenter()->addObserver(this, UnknownOutcomes::kChangedNotification,
                                                               whileShown([this](const platform::Notification&) {
                                                                   markUnknownOrder();
                                                                   if (freeOpening_) freeOpening_->refresh();
                                                               }));
    if (CPDetailLook::current().opensFreeFirst) {
        freeOpening_ = ConfirmedCommand::make(kFreeOpeningUnknownText);
        freeOpening_->guard(tiyanBtn_);
        freeOpening_->forItem(UnknownOutcomes::appFreeOpeningKey(cpId), CPModuleData::kOpenFreeCmd);
    }
    markUnknownOrder();
    readState();
}

std::vector<std::string> CPDetailViewController::orderItems() const {
    std::vector<std::string> items;
    if (CPDetailLook::current().ordersByPhone) {
        if (businessCode_) items.push_back(UnknownOutcomes::ownServiceKey(*businessCode_));
    } else {
        for (const auto& code : packageCodes_) items.push_back(UnknownOutcomes::ownServiceKey(code));
    }
    return items;
}

void CPDetailViewController::markUnknownOrder() {
    if (!dinggouBtn_) return;
    // Whatever the button buys, an order or opening of it whose outcome is not known yet is not offered again.
    std::string remembered;
    for (const auto& item : orderItems()) {
        if (UnknownOutcomes::isRemembered(item)) {
            remembered = item;
            break;
        }
    }
    UnknownOutcomeMark::apply(*dinggouBtn_, remembered);
}

void CPDetailViewController::readState() {
    requestCPDetail();
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) checkBusinessOfCP();
}

void CPDetailViewController::createFooterView() {
    const double width = detailWidth();
    // On the bottom of the view, whatever height the bars above leave it.
    footer_ = View::make<View>(Rect{0, view()->bounds().height() - kBarHeight, width, kBarHeight});
    footer_->setAutoresizingMask(platform::ui::FlexibleTopMargin);
    footer_->setBackgroundColor(Color::white());
    footer_->layer().setBorderColor(Color::withWhite(0.854));
    UIViewCategory::setBorderWithTop(*footer_, 0.5, 0, 0, 0);
    const CPDetailLook& look = CPDetailLook::current();
    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    const double orderWidth = !look.ordersByPhone && teacher ? 0 : 100;
    const double tryWidth = look.ordersByPhone ? 0 : 60;
    tiyanBtn_ = barButton(
        Rect{(width - 80 - orderWidth) / 2, 10, tryWidth, 34},
        BundleTexts::text("TeachingAids", "tiyanBtnText", "体验"), Color::withRGB255(45, 179, 228),
        whileShown([this] { needLoginFunctionWithAction(whileShown([this] { openCpTasteWithCpModel(); })); }));
    tiyanBtn_->setEnabled(false);
    footer_->addSubview(tiyanBtn_);
    if (look.ordersByPhone) {
        dinggouBtn_ = barButton(Rect{(width - 100) / 2, 10, 100, 34}, kOrderByPhoneTitle,
                                Color::withRGB255(255, 188, 52), weakly(&CPDetailViewController::payAction));
    } else if (!teacher) {
        dinggouBtn_ = barButton(Rect{UIViewCategory::getEndXwith(*tiyanBtn_, 20), 10, 100, 34}, kOrderTitle,
                                Color::withRGB255(255, 126, 36), weakly(&CPDetailViewController::payAction));
        dinggouBtn_->setEnabled(false);
    }
    if (dinggouBtn_) footer_->addSubview(dinggouBtn_);
}

void CPDetailViewController::configTableView() {
    view()->addSubview(footer_);
    // Down to the bar (or over it), growing and shrinking with the view.
    const double height = view()->bounds().height();
    const bool covers = CPDetailLook::current().tableCoversBar;
    tableView_ = View::make<QuvSwipeDeleteTableView>(Rect{0, 0, detailWidth(), covers ? height : height - kBarHeight},
                                                     platform::ui::TableViewStyle::Plain, false);
    tableView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(tableView_);
    if (covers) {
        // The table runs under the bar, whose buttons stay in front and take
        // their taps; its last rows scroll up out from under the bar.
        tableView_->setContentInset(platform::ui::EdgeInsets{.top = 0, .left = 0, .bottom = kBarHeight, .right = 0});
        view()->bringSubviewToFront(footer_.get());
    }
}

std::shared_ptr<NbSideScrollingImagePicker> CPDetailViewController::imagePicker() {
    if (!imagePicker_) {
        imagePicker_ = View::make<NbSideScrollingImagePicker>(Rect{10, 10, detailWidth() - 20, 180});
        imagePicker_->setBackgroundColor(Color::white());
    }
    return imagePicker_;
}

void CPDetailViewController::requestCPDetail() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    CPModuleData::requestCPAppDetail(cpId, nullptr, weakly(&CPDetailViewController::detailArrived),
                                     whileShown([this](const std::string& text, int64_t code) {
                                         BaseHelperPrompts::hideProgressHudInView(*view());
                                         showProgressHudWithFailText(text, code);
                                     }));
}

void CPDetailViewController::detailArrived(const std::shared_ptr<CPModel>& model) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    detailModel_ = model;
    if (model) {
        businessCode_ = CPModuleData::businessCodeOf(model->direction);
        cellHeightArray_[0] = model->screenshots.empty() ? 0 : 190;
        if (!model->desc.value_or("").empty()) cellHeightArray_[1] = rowHeightOf(*model->desc);
        cellHeightArray_[2] = rowHeightOf(providerText(*model));
        if (!model->direction.empty()) cellHeightArray_[3] = rowHeightOf(model->direction);
    }
    const CPDetailLook& look = CPDetailLook::current();
    if (model && model->isOpenTitle()) {
        tiyanBtn_->setEnabled(true);
    } else if (look.trialDecidesTry) {
        tiyanBtn_->setEnabled(model && model->isExperience);
        if (dinggouBtn_) dinggouBtn_->setEnabled(true);
    } else {
        tiyanBtn_->setEnabled(true);
    }
    if (isOrdered()) {
        showOrdered();
    } else {
        showOrderable();
    }
    // The app as the server has it now (its data class told the store what
    // the read says of an order or a free opening whose outcome was not known).
    markUnknownOrder();
    if (freeOpening_) freeOpening_->refresh();
    if (model && !model->screenshots.empty()) {
        std::vector<NbSideScrollingImagePicker::Element> shots(model->screenshots.begin(), model->screenshots.end());
        imagePicker()->setupWithImageURLArray(shots);
    }
    tableView_->reloadData();
}

void CPDetailViewController::checkBusinessOfCP() {
    if (CPDetailLook::current().freeUserCannotOrder && QuvGlobal::sharedQuvGlobal()->getIsFreeUser()) {
        if (dinggouBtn_) dinggouBtn_->setEnabled(false);
        return;
    }
    CPModuleData::requestAvailableBusinessListWithCpId(
        cpId, nullptr, whileShown([this](const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& packages) {
            packagesOrderable_ = false;
            for (const auto& package : packages)
                packagesOrderable_ = packagesOrderable_ || (package->belongTo == "0" && !package->status);
            packageCodes_.clear();
            collectPackageCodes(packages);
            if (isOrdered()) return;
            if (packagesOrderable_ && dinggouBtn_) dinggouBtn_->setEnabled(true);
            markUnknownOrder();
        }),
        nullptr);
}

void CPDetailViewController::collectPackageCodes(
    const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& packages) {
    for (const auto& package : packages) {
        if (!package) continue;
        packageCodes_.push_back(package->businessCode);
        collectPackageCodes(package->subBusinessDetailModels);
    }
}

bool CPDetailViewController::isOrdered() const {
    return detailModel_ && detailModel_->payStatus == 1;
}

void CPDetailViewController::showOrdered() {
    if (!dinggouBtn_) return;
    dinggouBtn_->setTitle(kOrderedTitle);
    dinggouBtn_->setEnabled(false);
}

void CPDetailViewController::showOrderable() {
    if (!dinggouBtn_ || dinggouBtn_->currentTitle() != kOrderedTitle) return;
    // Cancelled since: ordering is offered as before an order, where a package may be ordered.
    const CPDetailLook& look = CPDetailLook::current();
    dinggouBtn_->setTitle(look.ordersByPhone ? kOrderByPhoneTitle : kOrderTitle);
    dinggouBtn_->setEnabled(look.ordersByPhone || look.trialDecidesTry || packagesOrderable_);
}

void CPDetailViewController::openCpTasteWithCpModel() {
    if (CPDetailLook::current().checksUserLevel &&
        !UserLevelHelper::haveLevelToDoWithFunctionName(
            kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }))) {
        return;
    }
    if (!detailModel_) return;
    if (CPDetailLook::current().opensFreeFirst && detailModel_->payStatus == 0) {
        openFree();
        return;
    }
    forceTitle = detailModel_->name;
    BaseLogicViewController::openCpTasteWithCpModel(detailModel_);
}

void CPDetailViewController::openFree() {
    if (!freeOpening_ || freeOpening_->isOut()) return;
    UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenStudy(std::to_string(cpId));
    freeOpening_->send(
        whileShown([this](bool) {
            detailModel_->payStatus = 2;
            forceTitle = detailModel_->name;
            BaseLogicViewController::openCpTasteWithCpModel(detailModel_);
        }),
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }),
        [this](auto answered, auto failed, auto ended) {
            CPModuleData::requestOpenFreeCPWithCpId(cpId, nullptr, answered, failed, ended);
        });
}

void CPDetailViewController::openOrderForm(const std::string& screen, const std::string& title) {
    RouteHelper::navigationToVCWithSelf(sharedController(), screen, [&](RouteParameters& p) {
        p["title"] = title;
        p["detailModel"] = detailModel_;
        p["businessCode"] = businessCode_.value_or("");
    });
}

void CPDetailViewController::payAction() {
    UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOrderStudy(
        std::to_string(detailModel_ ? detailModel_->cpId : cpId));
    if (CPDetailLook::current().ordersByPhone) {
        const bool signedIn = QuvGlobal::sharedQuvGlobal()->getIsLogin();
        if (!businessCode_) {
            showPromptWithTitle(std::string(kNoCodeTitle), std::string(kNoCodeText));
            return;
        }
        openOrderForm(signedIn ? kOwnPhoneOrderScreen : kOtherPhoneOrderScreen, kOrderFormTitle);
        return;
    }
    needLoginFunctionWithAction(whileShown([this] {
        if (CPDetailLook::current().checksUserLevel &&
            !UserLevelHelper::haveLevelToDoWithFunctionName(
                kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }))) {
            return;
        }
        StatisticsService::sharedStatisticsService()->studyThirdRecommendationWithCpId(cpId, 2);
        RouteHelper::navigationToVCWithSelf(sharedController(), kPackageListScreen, [this](RouteParameters& p) {
            p["title"] = std::string(kPackagesTitle);
            p["cpId"] = cpId;
        });
    }));
}

void CPDetailViewController::phoneButtonClick() {
    StatisticsService::sharedStatisticsService()->studyThirdRecommendationWithCpId(cpId, 3);
    const std::string tel = detailModel_ ? detailModel_->serviceTel : std::string();
    if (tel.empty()) {
        showProgressHudWithText(kNoServiceTelText);
        return;
    }
    platform::ui::AlertView::showWithActions(std::string("是否打电话"), tel, {.title = "取消", .action = nullptr},
                                             {{.title = "确定", .action = [tel] {
                                                   if (TzStaticHelper::isValidateTelNumber(tel))
                                                       platform::ui::Application::shared()->openURL("tel://" + tel);
                                               }}});
}

void CPDetailViewController::closeWebview() {
    if (CPDetailLook::current().closeReturnsToStudyMain) {
        popToViewControllerName(kStudyMainScreen, nullptr);
        return;
    }
    if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

double CPDetailViewController::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) {
    const auto row = static_cast<size_t>(path.row);
    return row < cellHeightArray_.size() ? cellHeightArray_[row] : 0;
}

std::shared_ptr<platform::ui::View> CPDetailViewController::viewForHeaderInSection(platform::ui::TableView&, long) {
    return createHeadView();
}

std::shared_ptr<CPInfoItemView> CPDetailViewController::createHeadView() {
    auto header = View::make<CPInfoItemView>(Rect{0, 0, detailWidth(), CPInfoItemView::kHeight});
    header->setBackgroundColor(Color::white());
    if (CPDetailLook::current().blackName) header->name()->setTextColor(Color::black());
    const CPModel empty;
    const CPModel& app = detailModel_ ? *detailModel_ : empty;
    header->name()->setText(app.name);
    header->agesLabel()->setText("适合:" + app.ages.value_or("所有"));
    if (app.experienceType == 1) {
        header->setPriceTag("免费");
    } else if (app.experienceType == 2) {
        header->setPriceTag("限时免费");
    } else {
        // A price that is not known leaves no tag.
        header->setPriceTag(MoneyText::perMonth(app.price).value_or(""));
    }
    const std::string views = "浏览量: " + std::to_string(app.pageViewsCount) + " 次";
    const size_t length = platform::text::utf16Length(views);
    header->openLabel()->setAttributedText(
        BaseHelperText::getAttributeStringWithSource(views, Font::system(13), Color::withRGB255(255, 126, 36),
                                                     platform::text::Range{4, length - 6}, Color::black()));
    if (detailModel_) UIImageViewCategory::setImageWithURLStr(header->iconImageView(), app.original);
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> CPDetailViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    if (path.row == 0) {
        auto cell = table.dequeueReusableCellWithIdentifier("cellRow0");
        if (!cell) {
            cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "cellRow0");
            cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        }
        const auto shown = cell->contentView()->subviews();
        for (const auto& sub : shown) sub->removeFromSuperview();
        if (detailModel_ && !detailModel_->screenshots.empty()) {
            auto container = View::make<View>(Rect{0, 0, detailWidth(), 190});
            container->setBackgroundColor(rowGround());
            container->addSubview(imagePicker());
            cell->contentView()->addSubview(container);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<CPInfoTableViewCell>(table.dequeueReusableCellWithIdentifier("cellRow"));
    if (!cell) {
        cell = View::make<CPInfoTableViewCell>(platform::ui::TableViewCellStyle::Default, "cellRow");
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(rowGround());
    }
    const CPModel empty;
    const CPModel& app = detailModel_ ? *detailModel_ : empty;
    auto orNone = [](const std::string& text) { return text.empty() ? std::string(kNoInfoText) : text; };
    if (path.row == 1) {
        cell->infoTitlelbl()->setText("应用介绍");
        cell->sizeToFitDetail(orNone(app.desc.value_or("")));
    } else if (path.row == 2) {
        cell->infoTitlelbl()->setText("开发商信息");
        cell->sizeToFitDetail(app.provider.empty() ? std::string(kNoInfoText) : providerText(app));
    } else {
        cell->infoTitlelbl()->setText("使用说明");
        cell->sizeToFitDetail(orNone(app.direction));
    }
    return cell;
}

}  // namespace quv
