// The decode side of the ciphers: Base64 in every form, Triple-DES and
// AES-256 decryption, the reply cipher. Base64 that decodes, encodes and
// decodes to the same bytes.
#include "data/ReplyCipher.h"
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    const std::string bytes = quv::fuzz::text(data, size);
    const std::string broken = quv::test::readBase64AndCiphers(bytes);
    quv::fuzz::require(broken.empty(), broken.c_str());
    quv::replyCipher::decryptReply(bytes);
    return 0;
}
