/*
 * Shows one web page in a pushed screen and builds the title, navigation items, share action and
 * retry alert around it. An opener or the route fills the public fields first; viewDidLoad then
 * sets the title and share item from them and starts the load. Addresses pass through
 * roadRequestWithUrl, which remembers the last one so that the alert's retry can ask for it again.
 * Differences between editions come from GeneralWebPageLook, read at the point of use.
 */
#include "logic-bases/WebViewController.h"

#include "desk/DeskItemModels.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperTheme.h"
#include "logic-bases/GeneralWebPageLook.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "views/popups/ThemedPopupMenu.h"
#include "views/progress/LoadingIndicatorView.h"
#include "web/ShareHelper.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

namespace {

// Registers a factory under the class name during static initialisation, so the page can be
// created by name without its type.
const bool registeredGeneralWebPage = platform::ClassRegistry<platform::ui::ViewController>::add(
    WebViewController::kClassName, [] { return std::make_shared<WebViewController>(); });

}  // namespace

// The general web page with the route's "title" and "url", pushed; the
// purpose code "webViewType" and the item "educationAidModel" when given.
class RouterForWebViewController : public BaseRoute {
public:
    // Fills the page before pushing it, because viewDidLoad reads these fields only once.
    void navigationToViewControllerAction() override {
        auto page = std::make_shared<WebViewController>();
        const std::string title = route::text(parameters, "title");
        // An empty title is not set, so the title of the purpose code applies.
        if (!title.empty()) page->setWebViewTitle(title);
        page->webViewUrl = route::text(parameters, "url");
        page->webViewType = static_cast<int32_t>(route::number(parameters, "webViewType"));
        // Without the parameter the pointer is null and the page keeps no item; its title and
        // address then cannot come from one.
        if (auto* aid = route::valueOf<std::shared_ptr<EducationAidModel>>(parameters, "educationAidModel"))
            page->educationAidModel = *aid;
        pushTarget(page);
    }
};

QUV_REGISTER_ROUTE(RouterForWebViewController)

namespace {

// Gives the default title for a purpose code. Codes 3 and 4 take the item's title and give an
// empty one when there is no item, as unknown codes do.
std::string titleOfPurpose(int32_t type, const EducationAidModel* aid) {
    switch (type) {
        case 0:
            return "功能介绍页";
        case 1:
            return "在线客服--";
        case 2:
            return "欢迎页";
        case 3:
        case 4:
            return aid ? aid->title : "";
        case 5:
            return AlertHelperView::brandTitle() + "新闻";
        case 6:
            return GeneralWebPageLook::current().updateRecordTitle;
        default:
            return "";
    }
}

// Codes 3, 4 (education aid) and 5 (news) offer sharing where the look has
// the button.
bool hasShareButton(int32_t type) {
    if (type != 3 && type != 4 && type != 5) return false;
    return GeneralWebPageLook::current().shareButton;
}

}  // namespace

WebViewController::WebViewController() : BrowserBase(Pages::Web, true) {}

// The title is stored as well as shown, because setVCTitle sets the navigation title again in
// viewDidLoad and would otherwise replace it with the purpose's title.
void WebViewController::setWebViewTitle(const std::string& title) {
    webViewTitle_ = title;
    setTitle(title);
}

void WebViewController::createFields() {
    (void)registeredGeneralWebPage;
    webView_ = std::make_shared<platform::WebView>(platform::ui::Rect{{0, 0}, screenSize});
    // Tells the bridge which screen this web view belongs to.
    QuvJSBridge::setPersentViewController(*webView_, sharedController());
    indicator_ = std::make_shared<LoadingIndicatorView>();
    indicator_->setFrame(platform::ui::Rect{{0, 0}, screenSize});
    indicator_->setCenter(view()->center());
}

void WebViewController::createViews() {
    webView_->delegate = asDelegate<platform::WebViewDelegate>();
    webView_->setScalesPageToFit(true);
    view()->addSubview(webView_);
    view()->addSubview(indicator_);
    if (GeneralWebPageLook::current().closeOnly) {
        initCloseNavitionItem();
    } else {
        initBackAndCloseNavitionItem();
    }
}

// The web view must exist when the base's viewDidLoad returns, since the lines below use it. The
// media setting is made before the load, so it already applies to the first page.
void WebViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setVCTitle();
    if (GeneralWebPageLook::current().mediaWithoutAction) webView_->setMediaPlaybackRequiresUserAction(false);
    loadDataSource();
}

void WebViewController::setVCTitle() {
    std::string title = titleOfPurpose(webViewType, educationAidModel.get());
    // The opener's title wins over the purpose's. With type 6 and the title "A" the bar shows "A";
    // without a title it shows the look's updateRecordTitle.
    if (!webViewTitle_.empty()) title = webViewTitle_;
    setTitle(title);
    if (hasShareButton(webViewType)) {
        navItemType(kShareItem, false, weakly(&WebViewController::shareAction));
    }
}

// Picks the item the look names, finds its picture and then opens the WeChat sheet. The picture
// decides when the sheet opens: at once from the disk cache, otherwise when the download reports
// back.
void WebViewController::shareAction() {
    // Without WeChat the helper has offered its installation already.
    if (!ShareHelper::canBeShareWX()) return;
    ShareHelperModel model;
    std::string picture;
    using Item = GeneralWebPageLook::SharedItem;
    const Item item = GeneralWebPageLook::current().sharedItem;
    // An item is used only when the look asks for it and the page has it. Otherwise the model's
    // address and title stay unset and the picture address stays empty, which leads to the
    // fallback picture.
    if (item == Item::EducationAid && educationAidModel) {
        model.url = educationAidModel->url;
        model.title = educationAidModel->title;
        picture = educationAidModel->thumb;
    } else if (item == Item::News && newsModel) {
        model.url = newsModel->url;
        model.title = newsModel->title;
        picture = newsModel->image;
    }
    // Both picture paths end here. The model is captured by value because a download can finish
    // after shareAction has returned, and a null image is replaced by the fallback.
    auto share = whileShown([this, model](std::shared_ptr<platform::ui::Image> image) {
        ShareHelperModel shared = model;
        shared.image = image ? std::move(image) : platform::ui::Image::named(kFallbackShareImage);
        ShareHelper::sharedShareHelper()->shareMode(
            shared, true, {NbWechat, NbWechatTimeline}, sharedController(), [] {}, [](int) {});
    });
    auto downloader = platform::ImageDownloader::sharedDownloader();
    const std::string key = platform::ImageDownloader::cacheKeyForURL(picture);
    if (!picture.empty() && downloader->diskImageExistsForURL(picture)) {
        // The file can exist and still give no image; the code then goes on to the download.
        if (auto cached = downloader->imageCache().imageFromDiskCacheForKey(key)) {
            share(cached);
            return;
        }
    }
    downloader->downloadImage(
        picture, 0, nullptr,
        [share](std::shared_ptr<platform::ui::Image> image, const std::string& error, platform::ImageCacheType,
                const std::string&) mutable { share(error.empty() ? std::move(image) : nullptr); });
}

// Does nothing while the view is in no window, since the menu needs one to be placed in.
void WebViewController::popMenuTouchAction(const platform::ui::View& from) {
    auto* window = view()->window();
    if (!window) return;
    // A frame is relative to its superview, so it is converted to window coordinates for the menu.
    // A view without a superview has nothing to convert from and its frame is used as it is.
    const platform::ui::Rect place =
        from.superview() ? from.superview()->convertRect(from.frame(), window) : from.frame();
    platform::ui::PopupMenuItem share{.title = kShareMenuTitle, .image = nullptr, .action = nullptr};
    share.action = weakly(&WebViewController::shareAction);
    ThemedPopupMenu::showBelow(*window, place, {share}, platform::ui::Font::named("HelveticaNeue-Light", 13));
}

void WebViewController::loadDataSource() {
    // The opener's address comes first, then the education-aid item's. With neither, the empty
    // address goes to roadRequestWithUrl like any other.
    const std::string url = !webViewUrl.empty() ? webViewUrl : educationAidModel ? educationAidModel->url : "";
    roadRequestWithUrl(url);
    loadFinish();
}

void WebViewController::roadRequestWithUrl(const std::string& url) {
    // Stored before the check, so a retry repeats this address even when it was refused.
    requestedUrl_ = url;
    if (!isWebPage(url)) {
        // A refused address takes the same path as a failed load, so the user sees the same retry
        // alert. The call is synchronous: the alert is requested before this method returns.
        didFailLoad(*webView_, "not a web address");
        return;
    }
    webView_->loadRequest(url);
}

// Can be called repeatedly: the first call removes and releases the indicator, later ones find
// null. After that indicator() returns null.
void WebViewController::loadFinish() {
    if (indicator_) indicator_->removeFromSuperview();
    indicator_.reset();
}

// Created on first use and then reused, whereas createBackButton makes a new button at each call.
std::shared_ptr<platform::ui::Button> WebViewController::backButton() {
    if (!backButton_) backButton_ = createBackButton();
    return backButton_;
}

std::shared_ptr<platform::ui::Button> WebViewController::createBackButton() {
    auto button = std::make_shared<platform::ui::Button>(platform::ui::Rect{{0, 0}, {60, 25}});
    button->setImage(BaseHelperTheme::themeImageWithImageName("back_icon"));
    button->setTitle(std::string("返回"));
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    button->setBackgroundColor(platform::ui::Color::clear());
    button->addTarget(self<WebViewController>(), &WebViewController::webViewBackAction, platform::ui::TouchUpInside);
    return button;
}

std::shared_ptr<platform::ui::Button> WebViewController::closeButton() {
    if (!closeButton_) {
        closeButton_ = std::make_shared<platform::ui::Button>(platform::ui::Rect{{0, 0}, {50, 25}});
        closeButton_->setTitle(std::string("关闭"));
        closeButton_->titleLabel()->setFont(platform::ui::Font::system(14));
        closeButton_->addTarget(self<WebViewController>(), &WebViewController::webViewCloseAction,
                                platform::ui::TouchUpInside);
    }
    return closeButton_;
}

void WebViewController::initCloseNavitionItem() {
    navigationItem()->setLeftBarButtonItems(
        {platform::ui::BarButtonItem::fixedSpace(-10), platform::ui::BarButtonItem::withCustomView(closeButton())});
}

void WebViewController::initBackAndCloseNavitionItem() {
    auto box = std::make_shared<platform::ui::View>(platform::ui::Rect{{0, 0}, {100, 25}});
    auto back = backButton();
    auto close = closeButton();
    box->addSubview(back);
    // Starts 10 points inside the back button's right edge. With the sizes set here that is x = 60
    // - 10 = 50, and the 50 wide close button ends at 100, the width of the box.
    close->setFrame(platform::ui::Rect{{back->frame().maxX() - 10, 0}, close->frame().size});
    box->addSubview(close);
    navigationItem()->setLeftBarButtonItems(
        {platform::ui::BarButtonItem::fixedSpace(-10), platform::ui::BarButtonItem::withCustomView(box)});
}

// Steps back through the page's own history first and leaves the screen only when none is left.
void WebViewController::webViewBackAction() {
    if (webView_->canGoBack()) {
        webView_->goBack();
    } else {
        popViewController();
    }
}

void WebViewController::webViewCloseAction() {
    popViewController();
}

void WebViewController::didFinishLoad(platform::WebView&) {
    loadFinish();
}

void WebViewController::didFailLoad(platform::WebView&, const std::string&) {
    loadFinish();
    // One alert at a time: a further failure while the earlier alert is alive adds none. The weak
    // pointer does not keep the alert alive.
    if (failAlert_.lock()) return;
    failAlert_ = platform::ui::AlertView::showWithActions(kFailTitle, std::string(kFailMessage), {.title = "取消"},
                                                          {{.title = "重试", .action = whileShown([this] {
                                                                                 // Cleared before the new request, because the alert
                                                                                 // may still be alive while its action runs. A
                                                                                 // refused address fails synchronously inside
                                                                                 // roadRequestWithUrl, and didFailLoad would then
                                                                                 // find the old alert and show no new one.
                                                                                 failAlert_.reset();
                                                                                 roadRequestWithUrl(requestedUrl_);
                                                                             })}});
}

}  // namespace quv
