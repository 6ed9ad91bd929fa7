#include "circles/VeltraCircleViewController.h"

#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "circles/CircleRequestService.h"
#include "data/Model.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(VeltraCircleViewController)

namespace {
constexpr const char* kCirclesArrived = "didGetQojCircles:";
}

void VeltraCircleViewController::loadData() {
    setTitle("圈子");
}

void VeltraCircleViewController::createEvents() {
    receiver_ = std::make_shared<RequestDelegate>();
    receiver_->registerCallback(kCirclesArrived, whileShown([this](const nlohmann::json& list) {
                                    circles_.clear();
                                    if (!list.is_array()) return;
                                    for (const auto& entry : list) {
                                        if (auto circle = modelFromDictionary<QojCircle>(entry)) {
                                            circles_.push_back(std::move(circle));
                                        }
                                    }
                                }));
    getQojCircleList();
}

void VeltraCircleViewController::getQojCircleList() {
    CircleRequestService::sharedCircleRequestService()->requestQojCircleWithDelegate(receiver_, kCirclesArrived,
                                                                                     nullptr);
}

}  // namespace quv
