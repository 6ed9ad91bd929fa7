#pragma once
// The composer of a news comment "评论": a text view with the prompt
// "随便说两句吧" and a counter "n/250" that counts a half-width character as
// a half (rounded up). Reaching 250 alerts "输入字数不能超过250个字" and cuts
// the text to the limit. "发表" sends the text as it stands; once the server
// accepts it, a local copy of the comment is posted as
// "com.nerbo.quv.newsComment" with the item, and the composer closes. One
// comment is out at a time: "发表" sends nothing while one is, nor for a text
// never typed (the prompt) or left blank. The text view takes the typing as
// soon as the composer shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class CampusNewsCmtModel;
class CampusNewsModel;
class NbButton;

// The composer's limit applied to a text: its weighted length and the text
// kept (the whole text below the limit, else cut to it).
struct NewsCommentLength {
    int64_t length = 0;
    bool reachesLimit = false;
    std::string kept;
};
NewsCommentLength newsCommentLength(const std::string& text, int64_t limit);

class NewsSendNewCommentViewController : public BaseViewController, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kClassName = "NewsSendNewCommentViewController";
    static constexpr const char* kTitle = "评论";
    static constexpr const char* kSendTitle = "发表";
    static constexpr const char* kPrompt = "随便说两句吧";
    static constexpr const char* kLimitTitle = "提醒";
    static constexpr const char* kLimitMessage = "输入字数不能超过%ld个字";
    static constexpr int64_t kLimit = 250;

    std::shared_ptr<CampusNewsModel> model;
    std::shared_ptr<platform::ui::TextView> contentTextView;
    std::shared_ptr<platform::ui::Label> textLabel;
    std::shared_ptr<NbButton> sendButton;
    // The last accepted text; none at first.
    std::optional<std::string> content;
    int64_t contentLength = kLimit;
    // Whether a comment is out.
    bool isSending() const { return sending_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    void releaseAction();
    std::shared_ptr<CampusNewsCmtModel> createLocalData() const;

    bool textViewShouldBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void textViewDidEndEditing(platform::ui::TextView& textView) override;

private:
    void showCount(int64_t length);
    bool sending_ = false;
};

}  // namespace quv
