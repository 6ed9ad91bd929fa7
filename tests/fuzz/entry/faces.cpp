// Face text: names and codes of faces turned into each other, the pieces of
// a message between face marks, backspace over faces. The pieces joined give
// the text, and backspace always shortens it.
#include "helpers/BaseHelper.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    const std::string text = quv::fuzz::text(data, size);
    quv::BaseHelper::converFaceTextToHanz(quv::BaseHelper::changeFaceTextWithHanz(text));
    std::vector<std::string> pieces;
    quv::BaseHelper::getImageRange(text, pieces);
    std::string joined;
    for (const auto& piece : pieces) joined += piece;
    quv::fuzz::require(joined == text, "the pieces joined give the text");
    quv::BaseHelper::subRangeLocationWithEmoji(text);
    std::string typed = text;
    for (int i = 0; i < 8 && !typed.empty(); ++i) {
        const size_t before = typed.size();
        quv::BaseHelper::deleteFaceText(typed);
        quv::fuzz::require(typed.size() < before, "backspace shortens the text");
    }
    return 0;
}
