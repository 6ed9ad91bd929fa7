// The messages tab's banner of advertisements, pop-up activity, pop-ups and
// beginner guide, each in the editions that show it.
#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageMainViewController.h"
#include "messages/PopupControl.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "views/pagers/ADScrollView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

platform::Duration seconds(double value) {
    return platform::Duration(static_cast<int64_t>(value * 1000));
}

// Whether the present user may see a pop-up item of that role type.
bool popupIsFor(int64_t roleType) {
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool in = global->getIsLogin();
    switch (roleType) {
        case 1:
            return !in;
        case 2:
            return in;
        case 3:
            return in && global->isTeacher();
        case 4:
            return in && global->isParent();
        case 5:
            return true;
        default:
            return false;
    }
}

// The pictures of the items, loaded one after another; an item whose
// picture cannot be had is left out with it, so taps stay with their items.
struct PopupLoad {
    std::vector<std::shared_ptr<PopupItemModel>> items;
    std::vector<std::shared_ptr<PopupItemModel>> shown;
    std::vector<std::shared_ptr<ui::Image>> pictures;
    size_t next = 0;
};

}  // namespace

std::shared_ptr<ADScrollView> MessageMainViewController::adScrollView() {
    if (!adScrollView_) {
        adScrollView_ = ui::View::make<ADScrollView>(Rect(0, 0, ui::Screen::main().bounds.width(), 100), 3.0,
                                                     std::vector<std::shared_ptr<ADViewModel>>{});
        adScrollView_->TapActionBlock = weakly(&MessageMainViewController::navigationToADWebView);
    }
    return adScrollView_;
}

void MessageMainViewController::getADResource() {
    if (!isLoadAdvData_) return;
    const bool in = QuvGlobal::sharedQuvGlobal()->getIsLogin();
    const auto ads = look().ads;
    if (ads == MessageMainLook::Ads::Never || (ads == MessageMainLook::Ads::WhenSignedIn && !in)) return;
    isLoadAdvData_ = false;
    platform::performAfterDelay(seconds(kAdRestSeconds), whileShown([this] { isLoadAdvData_ = true; }));
    MainIndexModuleData::requestAD(1, nullptr, nullptr,
                                   whileShown([this](const std::vector<std::shared_ptr<ADModel>>& answer) {
                                       adDataSource_ = answer;
                                       std::vector<std::shared_ptr<ADViewModel>> pages;
                                       for (const auto& ad : adDataSource_) {
                                           if (!ad || !ad->adImage || ad->adImage->empty()) continue;
                                           auto page = std::make_shared<ADViewModel>();
                                           page->imageUrl = *ad->adImage;
                                           page->placeImage = BaseHelperTheme::themeImageWithImageName("banner");
                                           pages.push_back(std::move(page));
                                       }
                                       if (pages.empty()) return;
                                       adScrollView()->reloadCollectionViewWithNewList(std::move(pages));
                                       if (table_) table_->setTableHeaderView(adScrollView());
                                   }),
                                   nullptr);
}

void MessageMainViewController::navigationToADWebView(long index) {
    std::vector<std::shared_ptr<ADModel>> shown;
    for (const auto& ad : adDataSource_)
        if (ad && ad->adImage && !ad->adImage->empty()) shown.push_back(ad);
    if (index < 0 || index >= static_cast<long>(shown.size())) return;
    const auto& ad = shown[index];
    goToWebviewWithUrlString(ad->adUrl.value_or(std::string()), ad->title.value_or(std::string()), true);
}

void MessageMainViewController::requestPushActivity() {
    if (!isLoadBanner_ || !look().pushActivity) return;
    isLoadBanner_ = false;
    platform::performAfterDelay(seconds(kActivityRestSeconds), whileShown([this] { isLoadBanner_ = true; }));
    MainIndexModuleData::requestActivityBanners(
        nullptr, whileShown([this](const std::vector<std::shared_ptr<ActivityBannerModel>>& banners) {
            bannerModel_ = banners.empty() ? nullptr : banners.front();
            if (!bannerModel_ || MainIndexModuleData::getPromptWithKey(bannerModel_->bannerId)) return;
            // No view of the pop-up activity is made in this version, so
            // there is nothing to show or to answer (its page would open
            // through goToWebviewWithCpIdOrAppId, which gives the session
            // only to trusted pages).
            dropPushView();
        }),
        nullptr);
}

void MessageMainViewController::fetchPopup() {
    MainIndexModuleData::requestPopupWithStartBlock(nullptr,
                                                    whileShown([this](const std::shared_ptr<PopupDataModel>& model) {
                                                        if (model) popupWithModels(model->items, model->seconds);
                                                    }),
                                                    nullptr);
}

std::vector<std::shared_ptr<PopupItemModel>> MessageMainViewController::popupItemsForPresentUser(
    const std::vector<std::shared_ptr<PopupItemModel>>& items) {
    std::vector<std::shared_ptr<PopupItemModel>> kept;
    for (const auto& item : items) {
        if (item && item->pictureUrl && !item->pictureUrl->empty() && popupIsFor(item->roleType)) kept.push_back(item);
    }
    return kept;
}

void MessageMainViewController::popupWithModels(const std::vector<std::shared_ptr<PopupItemModel>>& items,
                                                double secondsPerPicture) {
    auto load = std::make_shared<PopupLoad>();
    load->items = popupItemsForPresentUser(items);
    if (load->items.empty()) return;
    // Loads the next picture, or shows the pop-up when all were asked for.
    auto step = std::make_shared<std::function<void()>>();
    // The step holds itself weakly; each load in flight holds it.
    *step = whileShown([this, load, weakStep = std::weak_ptr<std::function<void()>>(step), secondsPerPicture] {
        if (load->next < load->items.size()) {
            auto item = load->items[load->next++];
            platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
                *item->pictureUrl, [load, item, next = weakStep.lock()](std::shared_ptr<ui::Image> picture) {
                    if (picture) {
                        load->shown.push_back(item);
                        load->pictures.push_back(std::move(picture));
                    }
                    if (next) (*next)();
                });
            return;
        }
        if (load->pictures.empty()) return;
        auto* window = view()->window();
        if (!window) return;
        auto popup = ui::View::make<PopupControl>(Rect());
        popup->setAnimationDuration(secondsPerPicture);
        popup->setAnimationImages(load->pictures);
        window->addSubview(popup);
        popup->popup();
        popup_ = popup;
        popup->imageTapped = whileShown([this, shown = load->shown](int64_t index) {
            if (index < 0 || index >= static_cast<int64_t>(shown.size())) return;
            const auto& item = shown[index];
            if (item->isJump == 1) showWebviewWithUrlString(item->jumpUrl.value_or(std::string()));
        });
    });
    (*step)();
}

void MessageMainViewController::initContactGuideView() {
    if (!look().guide) return;
    auto manager = BeginnerGuideManager::sharedBeginnerGuideManager();
    // Asked for again at every appearance (and at a sign-in, when the tab may
    // not be in front): it shows over this tab, once.
    if (manager->showTabScreenGuideWithKey(BeginnerGuideManager::kMessageMainKey, *this, true))
        manager->beginnerGuideView->delegate = asDelegate<BeginnerGuideViewDelegate>();
}

void MessageMainViewController::completeBeginnerGuideView() {
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool absent =
        !bannerModel_ || MainIndexModuleData::getPromptWithKey(bannerModel_->bannerId) || global->getIsFreeUser();
    if (absent && look().guideOpensCircles) {
        // "QuvWendaroProvince": the circles tab.
        if (auto* drawer = menuController()) {
            if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(drawer->centerViewController()))
                tabs->setSelectedIndex(2);
        }
        return;
    }
    if (absent) dropPushView();
    // Without a view of the pop-up activity the table is left without a header.
    if (table_) table_->setTableHeaderView(nullptr);
}

}  // namespace quv
