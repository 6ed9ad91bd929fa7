#pragma once
// The comment bar of the news page and of the comment list: the reply bar
// with a prompt that cannot be typed in (a tap on it opens the composer)
// and a wider button on the right. Main thread.
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Image;
struct Rect;
}  // namespace platform::ui

namespace quv {

class ChatToolHelperView;
class ChatToolsViewHelperDelegate;

namespace newsCommentBar {

inline constexpr const char* kPrompt = "我来说两句";

// The bar at the frame, its button titled and pictured, its prompt calling
// `promptTapped`.
std::shared_ptr<ChatToolHelperView> make(const platform::ui::Rect& frame, const std::string& buttonTitle,
                                         std::shared_ptr<platform::ui::Image> buttonImage,
                                         std::weak_ptr<ChatToolsViewHelperDelegate> delegate,
                                         std::function<void()> promptTapped);

}  // namespace newsCommentBar
}  // namespace quv
