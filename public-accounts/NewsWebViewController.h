#pragma once
// The page of one campus news item: the general web page over the item's
// address, shortened by the comment bar at the bottom. The bar's prompt
// opens the composer; its button shows the item's comment count and opens
// the comment list, or returns to the one already on the stack. The count
// follows "com.nerbo.quv.newsComment" (the list below has raised it).
#include <memory>

#include "input/ChatToolHelperView.h"
#include "logic-bases/WebViewController.h"

namespace quv {

class CampusNewsModel;

class NewsWebViewController : public WebViewController, public ChatToolsViewHelperDelegate {
public:
    static constexpr const char* kClassName = "NewsWebViewController";
    // The purpose code of a news page.
    static constexpr int32_t kNewsPage = 5;
    static constexpr double kBarHeight = 44;

    // A page for the item: its address, the news title, the item itself.
    static std::shared_ptr<NewsWebViewController> forNews(const std::shared_ptr<CampusNewsModel>& news);

    std::shared_ptr<ChatToolHelperView> chataToolHelperView;

    void viewDidLoad() override;
    void createEvents() override;
    void configUI();
    void configToolView();

    // The bar's button: the comment list.
    void sendText(const std::string& text) override;
    // The bar's prompt: the composer.
    void commentAction();

private:
    void newComment();
};

}  // namespace quv
