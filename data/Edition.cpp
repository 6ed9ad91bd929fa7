#include "data/Edition.h"

#include "platform/foundation/Bundle.h"

namespace quv::edition {

std::string current() {
    return platform::Bundle::main().bundleName();
}

bool is(const char* name) {
    return current() == name;
}

}  // namespace quv::edition
