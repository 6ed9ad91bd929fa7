/*
 * Shows one news item as a web page with a comment bar beneath it. The base class provides the web
 * view, configUI shortens it, and configToolView lays the bar along the bottom of the screen. The
 * page shares its item with the news list and does not count comments itself: a notice makes it
 * read the item's count again.
 */
#include "public-accounts/NewsWebViewController.h"

#include "desk/DeskItemModels.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/NewsCommentBar.h"
#include "public-accounts/NewsCommentViewController.h"
#include "public-accounts/NewsSendNewCommentViewController.h"
#include "public-accounts/NewsViewController.h"
#include "public-accounts/PublicAccountNames.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(NewsWebViewController)

std::shared_ptr<NewsWebViewController> NewsWebViewController::forNews(const std::shared_ptr<CampusNewsModel>& news) {
    auto page = std::make_shared<NewsWebViewController>();
    page->webViewType = kNewsPage;
    page->setWebViewTitle(NewsViewController::newsTitle());
    // A null item still gives a page, with an empty address and a bar that shows a count of 0.
    page->webViewUrl = news ? news->url : std::string();
    page->newsModel = news;
    return page;
}

void NewsWebViewController::viewDidLoad() {
    WebViewController::viewDidLoad();
    configUI();
    configToolView();
}

void NewsWebViewController::createEvents() {
    WebViewController::createEvents();
    auto center = platform::NotificationCenter::defaultCenter();
    // Taken off first so that a repeated call does not register the page twice. The notice's
    // content is ignored, as newComment reads the count from the page's own item.
    center->removeObserver(this, publicAccounts::kNewsCommentNotification);
    center->addObserver(this, publicAccounts::kNewsCommentNotification,
                        whileShown([this](const platform::Notification&) { newComment(); }));
}

void NewsWebViewController::configUI() {
    if (!webView()) return;
    ui::Rect frame = webView()->frame();
    // Takes 44 off the current height, so a second call would shorten the page by another 44.
    frame.size.height -= kBarHeight;
    webView()->setFrame(frame);
}

void NewsWebViewController::configToolView() {
    const double width = screenSize.width;
    chataToolHelperView =
        newsCommentBar::make(ui::Rect{0, screenSize.height - kBarHeight, width, kBarHeight},
                             BaseHelperShortTexts::numberString(newsModel ? newsModel->comments : 0),
                             BaseHelperTheme::themeImageWithImageName("lvComment"),
                             asDelegate<ChatToolsViewHelperDelegate>(), whileShown([this] { commentAction(); }));
    view()->addSubview(chataToolHelperView);
}

void NewsWebViewController::newComment() {
    // Before configToolView has run there is no bar to update; it takes the current count when it
    // is built.
    if (chataToolHelperView)
        chataToolHelperView->sendBtn()->setTitle(
            BaseHelperShortTexts::numberString(newsModel ? newsModel->comments : 0));
}

void NewsWebViewController::sendText(const std::string&) {
    // Going back to a list already on the stack keeps lists and pages from piling up as the user
    // moves between them.
    if (findViewControlleName(NewsCommentViewController::kClassName)) {
        needLoginFunctionWithAction(whileShown(
            [this] { popToViewControllerName(NewsCommentViewController::kClassName, [](ui::ViewController&) {}); }));
        return;
    }
    needLoginFunctionWithAction(whileShown([this] {
        auto list = std::make_shared<NewsCommentViewController>();
        list->model = newsModel;
        if (auto* nav = navigationController()) nav->pushViewController(list, true);
    }));
}

void NewsWebViewController::commentAction() {
    needLoginFunctionWithAction(whileShown([this] {
        auto composer = std::make_shared<NewsSendNewCommentViewController>();
        // The composer gets the same item, whose newsId it sends and whose dictionary it posts;
        // that notice comes back to newComment.
        composer->model = newsModel;
        if (auto* nav = navigationController()) nav->pushViewController(composer, true);
    }));
}

}  // namespace quv
