#pragma once
// How module replies are encrypted: only the editions "QuvTarsel" and
// "QuvPomra" encrypt them, with the deployment's reply key and vector.
#include <string>

namespace quv::replyCipher {

// True when the current edition's module replies come encrypted.
bool encryptsReplies();

// The reply text decrypted; "" when it does not decrypt.
std::string decryptReply(const std::string& text);

}  // namespace quv::replyCipher
