#include "study/StudyForSorvikViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(StudyForSorvikViewController)

}  // namespace quv
