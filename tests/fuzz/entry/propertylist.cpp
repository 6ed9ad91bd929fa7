// The property-list reader.
#include <nlohmann/json.hpp>

#include "platform/foundation/PropertyList.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    // Dumping walks the whole parsed tree, so nested values are visited too; the text itself is
    // dropped.
    if (auto list = platform::propertylist::parse(quv::fuzz::text(data, size))) list->dump();
    return 0;
}
