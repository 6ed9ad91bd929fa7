#pragma once
// A homework report for a parent. The report comes with the homework feature.
// Opened by the route "RouterForHomeworkReportForParentView".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class HomeworkReportForParentView : public BaseViewController {
public:
    static constexpr const char* kClassName = "HomeworkReportForParentView";
    int64_t homeworkId = 0;
};

}  // namespace quv
