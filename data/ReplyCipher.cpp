#include "data/ReplyCipher.h"

#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "utilities/Encryption.h"

namespace quv::replyCipher {

bool encryptsReplies() {
    return edition::is(edition::kTarsel) || edition::is(edition::kPomra);
}

std::string decryptReply(const std::string& text) {
    const auto& bundle = platform::Bundle::main();
    return NSDataEncryption::Decrypt3DESWithText(text, bundle.settingString(settings::kReplyTripleDESKey),
                                                 bundle.settingString(settings::kReplyTripleDESIV));
}

}  // namespace quv::replyCipher
