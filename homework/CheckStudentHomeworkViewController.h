#pragma once
// The detail screen of one homework: the parent's detail and the teacher's
// checking screen. The homework list hands it the row it shows (the same
// object, whose finishStatus the list follows) and, for "去完成", the title
// "检查作业". Known by its class name "CheckStudentHomeworkViewController"
// (the comment composer finds it on the navigation stack by that name).
#include <cstdint>
#include <memory>

#include "shell/base/BaseViewController.h"

namespace quv {

class HomeworkRow;

class CheckStudentHomeworkViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "CheckStudentHomeworkViewController";
    static constexpr const char* kCheckTitle = "检查作业";

    // The homework shown; its id becomes homeworkId when the view loads.
    std::shared_ptr<HomeworkRow> homeworkRow;
    int64_t homeworkId = 0;

    void loadData() override;
};

}  // namespace quv
