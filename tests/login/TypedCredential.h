#pragma once
// A credential as the screen had it: the sent text decrypted with the
// session layer's cipher in the editions that encrypt credentials.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Bundle.h"
#include "session/UserModuleRequest.h"
#include "utilities/Encryption.h"

namespace quv::test {

inline std::string typedCredential(const nlohmann::json& sent) {
    const std::string text = sent.is_string() ? sent.get<std::string>() : std::string();
    if (!usermodule::encryptsCredentials()) return text;
    const auto& bundle = platform::Bundle::main();
    return NSStringBase64::Decrypt3DESWithText(text,
                                               bundle.settingString(usermodule::settings::kCredentialTripleDESKey),
                                               bundle.settingString(usermodule::settings::kCredentialTripleDESIV))
        .value_or("<not decrypted>");
}

}  // namespace quv::test
