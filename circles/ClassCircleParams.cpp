/*
 * Ties six members of the invitation to dictionary keys spelled exactly as the members are, so
 * changing a string here changes the dictionary.
 */
#include "circles/ClassCircleParams.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(AddClassCricleParams) {
    m.field("classId", &AddClassCricleParams::classId);
    m.field("studentId", &AddClassCricleParams::studentId);
    m.field("studentName", &AddClassCricleParams::studentName);
    m.field("stuPhoneNum", &AddClassCricleParams::stuPhoneNum);
    m.field("isInvited", &AddClassCricleParams::isInvited);
    m.field("isNewStudent", &AddClassCricleParams::isNewStudent);
}

}  // namespace quv
