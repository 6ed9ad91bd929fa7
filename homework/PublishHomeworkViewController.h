#pragma once
// The homework form. The form comes with the homework feature.
// Opened by the route "RouterForPublishHomeworkViewController".
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class HomeworkDraftRow;

class PublishHomeworkViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "PublishHomeworkViewController";
    bool isDrafts = false;
    bool isHomeJump = false;
    std::shared_ptr<HomeworkDraftRow> homeworkDraftRow;
};

}  // namespace quv
