#pragma once
// Texts as long as one reply of the running edition can carry.
#include <string>
#include <string_view>

#include "data/ReplyCipher.h"

namespace quv::test {

// `unit` repeated until the text is as long as fits a reply inside the 2 MB
// bound on the wire (an encrypted reply is a third larger than its text).
inline std::string replySizedText(std::string_view unit) {
    const size_t bytes = replyCipher::encryptsReplies() ? 1'450'000 : 1'900'000;
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
}

}  // namespace quv::test
