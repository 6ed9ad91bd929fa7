#pragma once
// A chat. The conversation comes with the chat feature.
// Opened by the route "RouterForYqChatViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class YqChatViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "YqChatViewController";
    // Held as given until the feature's own type exists.
    std::any personModel;
    // Held as given until the feature's own type exists.
    std::any groupInfo;
    std::string chatId;
    int64_t chatType = 0;
    std::string chatName;
    std::string chatThumb;
    std::string navTitle;
};

}  // namespace quv
