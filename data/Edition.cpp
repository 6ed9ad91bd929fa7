#include "data/Edition.h"

#include "platform/foundation/Bundle.h"

namespace quv::edition {

std::string current() {
    return platform::Bundle::main().bundleName();
}

bool is(const char* name) {
    return current() == name;
}

bool isOneOf(std::initializer_list<const char*> names) {
    const std::string running = current();
    for (const char* name : names) {
        if (running == name) return true;
    }
    return false;
}

}  // namespace quv::edition
