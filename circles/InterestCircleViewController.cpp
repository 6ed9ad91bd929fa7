#include "circles/InterestCircleViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(InterestCircleViewController)
QUV_REGISTER_SCREEN(WdInterestCircleViewController)
QUV_REGISTER_SCREEN(MoreCircleViewController)

void InterestCircleViewController::loadData() {
    setTitle("兴趣圈");
}

void MoreCircleViewController::loadData() {
    setTitle("更多圈子");
}

}  // namespace quv
