#pragma once
// The page of one public-account message: the message's address in a web
// view under the message's title, with the progress overlay until the page
// has loaded. Only an http or https address loads, first or later, and a
// frame inside the page loads those and about:blank only; anything else (a
// local file, a script, a bridge command, no address) loads nothing, so a
// message can never open a local file in the page (BrowserBase; the page
// bridge does not listen here). Where the look allows, a parent
// collects the message into the growth tree from the bar. Opened with the
// message by the public-account message lists.
//
// PublicAccountDetailViewController lays one message out natively: title,
// date, picture and text in a scroll view.
#include <cstdint>
#include <memory>

#include "logic-bases/BrowserBase.h"
#include "platform/devices/WebView.h"
#include "shell/base/BaseViewController.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform::ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class MessageInfo;

class PublicAccountDetailWebViewController : public BaseViewController,
                                             public FavoriteGrowingTreeViewDelegate,
                                             public BrowserBase {
public:
    static constexpr const char* kClassName = "PublicAccountDetailWebViewController";
    static constexpr const char* kCollectedText = "已经添加成功，你可以去成长树查看了";
    // The growth tree's kind of a public-account message.
    static constexpr int64_t kGrowTreeInfoType = 5;
    static constexpr int64_t kCollectItem = 24;

    PublicAccountDetailWebViewController();

    void setMessageInfo(std::shared_ptr<MessageInfo> message) { messageInfo = std::move(message); }
    std::shared_ptr<MessageInfo> messageInfo;
    std::shared_ptr<platform::WebView> publicAccountWebView;

    // Whether the page loads the address: http and https only.
    static bool loadsAddress(const std::string& url);

    void createViews() override;
    void createEvents() override;

    void didFinishLoad(platform::WebView& webView) override;
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;
};

class PublicAccountDetailViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "PublicAccountDetailViewController";
    static constexpr const char* kPlaceholder = "120";

    // Builds the page and fills it.
    void setMessageInfo(std::shared_ptr<MessageInfo> message);
    std::shared_ptr<MessageInfo> messageInfo;
    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::ImageView> contentImageView;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;

    // The picture's size from the sender picture's size (the placeholder's
    // when that is not known or a side is 0).
    static platform::ui::Size pictureSize(platform::ui::Size picture, platform::ui::Size placeholder);
};

}  // namespace quv
