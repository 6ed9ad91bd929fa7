#pragma once
// The invitation of a parent into the class circle: the class, the student
// (a new one or one of the class), the parent's phone and whether the
// parent is invited. Its dictionary uses the field names as keys.
#include <cstdint>
#include <string>

#include "data/BaseModel.h"

namespace quv {

class AddClassCricleParams : public BaseModel {
public:
    int64_t classId = 0;
    int64_t studentId = 0;
    std::string studentName;
    std::string stuPhoneNum;
    int64_t isInvited = 0;
    int64_t isNewStudent = 0;
    QUV_MODEL(AddClassCricleParams, BaseModel)
};

}  // namespace quv
