#pragma once
// One interest circle, as the server and the pages describe it ("id" is the
// circle's id).
#include <cstdint>
#include <string>

#include "data/BaseModel.h"

namespace quv {

class CircleModel : public BaseModel {
public:
    int64_t circleId = 0;  // "id"
    std::string name;
    std::string desc;
    std::string thumb;
    int64_t users = 0;
    int64_t following = 0;  // 1 when the user follows the circle
    QUV_MODEL(CircleModel, BaseModel)
};

}  // namespace quv
