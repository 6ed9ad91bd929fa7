// The keyed-archive reader: the input as an archived user and role. What
// reads, archives and reads back.
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "platform/foundation/KeyedArchiver.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    const std::string bytes = quv::fuzz::text(data, size);
    if (auto user = platform::KeyedArchiver::unarchive<quv::UserModel>(bytes)) {
        quv::fuzz::require(
            platform::KeyedArchiver::unarchive<quv::UserModel>(platform::KeyedArchiver::archive(*user)) != nullptr,
            "an archive read archives and reads back");
    }
    platform::KeyedArchiver::unarchive<quv::RoleModel>(bytes);
    return 0;
}
