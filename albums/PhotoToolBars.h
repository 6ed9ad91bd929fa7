#pragma once
// The photo viewer's tool bar (BottomToolBarView): the description and the
// publisher over the buttons like, comment, share, edit and delete with the
// like and comment counts. It reports each button by its number: 0 like, 110
// take the like back (the button stays selected until the details come
// back), 1 comment, 2 share, 3 edit, 4 delete. ChatToolBarView is a one-line
// input bar of the same family ("说点什么吧", "发送"). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class AlbumPhotoModel;
class PlaceholderTextView;

class BottomToolBarViewDelegate {
public:
    virtual ~BottomToolBarViewDelegate() = default;
    virtual void didTouchButtonWithIndex(int64_t index) = 0;
};

class BottomToolBarView : public platform::ui::View {
public:
    static constexpr int64_t kLike = 0;
    static constexpr int64_t kUnlike = 110;
    static constexpr int64_t kComment = 1;
    static constexpr int64_t kShare = 2;
    static constexpr int64_t kEdit = 3;
    static constexpr int64_t kDelete = 4;

    explicit BottomToolBarView(const platform::ui::Rect& frame);

    std::weak_ptr<BottomToolBarViewDelegate> delegate;
    std::shared_ptr<platform::ui::Button> likeButton;
    std::shared_ptr<platform::ui::Button> commentButton;
    std::shared_ptr<platform::ui::Button> shareButton;
    std::shared_ptr<platform::ui::Button> editButton;
    std::shared_ptr<platform::ui::Button> deleteButton;
    std::shared_ptr<platform::ui::Label> descLabel;
    std::shared_ptr<platform::ui::Label> publisherLabel;
    std::shared_ptr<platform::ui::Label> likeCountLabel;
    std::shared_ptr<platform::ui::Label> commentCountLabel;

    void updateToolBarStatus(const std::shared_ptr<AlbumPhotoModel>& photo);
    // Enables or disables edit and delete together.
    void setEditable(bool editable);

private:
    void report(int64_t index);
    void likeTapped();
};

class ChatToolBarViewDelegate {
public:
    virtual ~ChatToolBarViewDelegate() = default;
    virtual void sendText(const std::string& text) = 0;
};

class ChatToolBarView : public platform::ui::View, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kEmptyTitle = "警告";
    static constexpr const char* kEmptyText = "文本信息不能为空";

    explicit ChatToolBarView(const platform::ui::Rect& frame);
    // Wires the text view (once owned).
    void setUp();

    std::shared_ptr<ChatToolBarViewDelegate> delegate;
    std::shared_ptr<PlaceholderTextView> inputTextView;
    std::shared_ptr<platform::ui::Button> sendButton;

    void setPlaceholderText(const std::string& text);
    void resetText();
    void resignTextView();
    void textSent() {}
    void sendMessage();

    bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::Range range,
                                 const std::string& replacement) override;
};

}  // namespace quv
