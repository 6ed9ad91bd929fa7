#pragma once
// The titles of the interest circles' follow buttons, from the text bundle
// "Circles" (its edition's folder when it has one, else "Common"); a missing
// key gives the built-in title.
#include <string>

namespace quv::CircleFollowTexts {

constexpr const char* kBundleName = "Circles";

// "btnJoinTitle", else "关 注".
std::string followTitle();
// "btnJoinOutTitle", else "取消关注".
std::string unfollowTitle();

}  // namespace quv::CircleFollowTexts
