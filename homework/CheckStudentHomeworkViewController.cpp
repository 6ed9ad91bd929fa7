#include "homework/CheckStudentHomeworkViewController.h"

#include "homework/HomeworkModels.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CheckStudentHomeworkViewController)

void CheckStudentHomeworkViewController::loadData() {
    if (homeworkRow) homeworkId = homeworkRow->homeworkId;
}

}  // namespace quv
