#pragma once
// The market statistics library's feedback panel: a white full-screen panel
// with a text view for the opinion, a hint over it until the first change,
// and the buttons "提交" (submit) and "取消" (cancel). Submitting a non-empty
// text posts it as feedback on a thread of its own; either button closes the
// panel. The outcome of the post goes to the console only.
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class GxUserFeedBackView : public platform::ui::View, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kHint = "请输入您的反馈意见";
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr platform::Duration kOpenDuration{500};
    static constexpr platform::Duration kCloseDuration{400};

    // The panel with its layout and the text view focused once it is in a
    // window; nullptr off the main thread.
    static std::shared_ptr<GxUserFeedBackView> initWithFrame(const platform::ui::Rect& frame);
    // Lays a panel of the main screen's bounds over the key window (the last
    // window when none is key), coming down from the top.
    static void open();

    explicit GxUserFeedBackView(const platform::ui::Rect& frame);

    void onSend();
    // Takes the panel away, going up, and removes it from its superview.
    void cancel();
    bool shouldChangeTextInRange(platform::ui::TextView& textView, platform::ui::Range range,
                                 const std::string& replacement) override;

    std::shared_ptr<platform::ui::TextView> textView() const { return mTextView; }
    std::shared_ptr<platform::ui::Label> placeHolderLabel() const { return mPlaceHolderLabel; }

private:
    void build();

    std::shared_ptr<platform::ui::TextView> mTextView;
    std::shared_ptr<platform::ui::Label> mPlaceHolderLabel;
    std::weak_ptr<platform::ui::Button> mSendButton;
    std::weak_ptr<platform::ui::Button> mCancelButton;
    bool closing_ = false;
};

}  // namespace quv
