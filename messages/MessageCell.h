#pragma once
// A chat item read from a dictionary (Message), and the simple chat row
// (MessageCell) that draws a MessageFrame: a disabled button as the time
// label on "chat_timeline_bg", the sender's avatar, and the content button
// with the text, the picture or the speaker over the direction's bubble
// ("chat_to_bg" for the user's own, "chat_from_bg" for others). A touch on
// the content opens a picture in the zooming viewer or plays a clip through
// the shared voice player. Main thread.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
}

namespace quv {

class MessageFrame;

class Message {
public:
    // Stores the dictionary and reads "icon", "time", "content", "type" and
    // "contentType" from it (none, or 0, for a missing key; a number may
    // come as text). The avatar is the dictionary's address of the picture:
    // a dictionary holds no picture itself.
    void setDict(const nlohmann::json& dict);
    const nlohmann::json& dict() const;

    std::optional<std::string> icon;
    std::optional<std::string> time;
    std::optional<std::string> content;
    int32_t type = 0;
    int32_t contentType = 0;

private:
    std::shared_ptr<nlohmann::json> dict_;
};

class MessageCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kTimeBackground = "chat_timeline_bg";
    static constexpr const char* kOwnBackground = "chat_to_bg";
    static constexpr const char* kOtherBackground = "chat_from_bg";
    static constexpr const char* kSpeaker = "chat_sound";
    static constexpr const char* kAvatarPlaceholder = "person_chat";

    explicit MessageCell(const std::string& reuseIdentifier = {});

    const std::shared_ptr<MessageFrame>& messageFrame() const { return messageFrame_; }
    void setMessageFrame(const std::shared_ptr<MessageFrame>& frame);
    void contentBtnAction();

    std::shared_ptr<platform::ui::Button> timeBtn() const { return timeBtn_; }
    std::shared_ptr<platform::ui::Button> iconView() const { return iconView_; }
    std::shared_ptr<platform::ui::Button> contentBtn() const { return contentBtn_; }

private:
    std::shared_ptr<MessageFrame> messageFrame_;
    std::shared_ptr<platform::ui::Button> timeBtn_;
    std::shared_ptr<platform::ui::Button> iconView_;
    std::shared_ptr<platform::ui::Button> contentBtn_;
    // The address of the picture the content button waits for.
    std::string loading_;
};

}  // namespace quv
