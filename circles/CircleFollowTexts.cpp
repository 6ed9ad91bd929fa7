/*
 * Looks each button title up in the bundle on every call, so nothing is kept here between calls.
 */
#include "circles/CircleFollowTexts.h"

#include "helpers/BundleTexts.h"

namespace quv::CircleFollowTexts {

std::string followTitle() {
    return BundleTexts::text(kBundleName, "btnJoinTitle", "关 注");
}

std::string unfollowTitle() {
    return BundleTexts::text(kBundleName, "btnJoinOutTitle", "取消关注");
}

}  // namespace quv::CircleFollowTexts
