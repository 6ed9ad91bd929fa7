#pragma once
// A message list. Its rows come with the messages feature.
// Opened by the route "RouterForMessageListViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class MessageListViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "MessageListViewController";
    int64_t messageListVCType = 0;
};

}  // namespace quv
