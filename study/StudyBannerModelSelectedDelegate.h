#pragma once
// Told of a tap on a slot of the study banner block, by the slot's index
// (the index of the banner it shows).
#include <cstdint>

namespace quv {

class StudyBannerModel;

class StudyBannerModelSelectedDelegate {
public:
    virtual ~StudyBannerModelSelectedDelegate() = default;
    virtual void modelSelectedIndex(StudyBannerModel& /*model*/, int64_t /*index*/) {}
};

}  // namespace quv
