#pragma once
// A homework report for the teacher. The report comes with the homework feature.
// Opened by the route "RouterForHomeworkReportForTeacherView".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class HomeworkReportForTeacherView : public BaseViewController {
public:
    static constexpr const char* kClassName = "HomeworkReportForTeacherView";
    int64_t homeworkId = 0;
};

}  // namespace quv
