#pragma once
// The texts of the points screens, from the resource bundle "Points" (its
// folder "<CFBundleName>.lproj" when it has one, else "Common.lproj"); a
// key missing there gives the default. The edition is read at every call.
#include <string>

namespace quv::PointsTexts {

constexpr const char* kBundleName = "Points";

std::string text(const std::string& key, const std::string& defaultText);
// The word for the unit ("积分" unless the edition says otherwise).
inline std::string pointText() {
    return text("pointText", "积分");
}
inline std::string pointLeftText() {
    return text("pointLeftText", "可兑换积分");
}
inline std::string pointExchangeButtonText() {
    return text("pointExchangeButtonText", "积分兑换");
}

}  // namespace quv::PointsTexts
