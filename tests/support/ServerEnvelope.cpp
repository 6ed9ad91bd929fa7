/*
 * Turns the plain JSON replies a test registers into the bytes the running edition's client
 * expects. Replies start as text built from envelope, and speakServerEnvelope installs two hooks
 * on the back end: one converts a whole body through serverEnvelope, the other encrypts a long
 * body piece by piece. Both encrypting routes share one cipher set-up and one encrypting step, so
 * they yield the same text. The edition is asked for at each reply, not when the hooks are
 * installed. commandPath and commandRoute give the matching addresses to register replies under.
 */
#include "tests/support/ServerEnvelope.h"

#include <openssl/evp.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

namespace quv::test {
namespace {

using nlohmann::json;

std::string base64(const std::string& bytes) {
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 10 bytes in need 16
    // characters and 17 of room. The resize below drops the NUL again.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::string renamedForPennaroll(const std::string& plainBody) {
    // Parsing without exceptions gives a discarded value for bad JSON, which is no object either,
    // so such a body goes back unchanged.
    json reply = json::parse(plainBody, nullptr, false);
    if (!reply.is_object()) return plainBody;
    auto rename = [&reply](const char* from, const char* to) {
        auto it = reply.find(from);
        if (it == reply.end()) return;
        // Copied out first, because the erase invalidates the iterator.
        json value = *it;
        reply.erase(it);
        reply[to] = std::move(value);
    };
    rename("state", "resultState");
    rename("msg", "resultMsg");
    // Only a numeric time is reformatted; a text already in place is merely renamed below.
    if (auto dt = reply.find("dt"); dt != reply.end() && dt->is_number()) {
        auto date = platform::Date::fromMillis(dt->get<int64_t>());
        *dt = platform::DateFormatter("yyyy-MM-dd HH:mm:ss").format(date);
    }
    rename("dt", "operationTime");
    return reply.dump();
}

}  // namespace

bool editionEncryptsReplies() {
    return edition::is(edition::kTarsel) || edition::is(edition::kPomra);
}

namespace {

// The cipher of the reply key and vector, ready to encrypt.
std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> replyCipherContext() {
    platform::Bundle& bundle = platform::Bundle::main();
    std::string key = bundle.settingString(settings::kReplyTripleDESKey);
    std::string iv = bundle.settingString(settings::kReplyTripleDESIV);
    // The cipher reads exactly 24 key bytes and 8 vector bytes through bare pointers, whatever the
    // length of the settings.
    key.resize(24, '\0');
    iv.resize(8, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (ctx &&
        EVP_EncryptInit_ex(ctx.get(), EVP_des_ede3_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1) {
        ctx.reset();
    }
    return ctx;
}

// Encrypts the next plain bytes (all of them, with the padding, when `last`);
// the cipher bytes, nullopt when the cipher fails.
std::optional<std::string> encryptNext(EVP_CIPHER_CTX* ctx, std::string_view plain, bool last) {
    // Up to one block kept from the previous call may come out here, and the last call adds a
    // padding block; 16 spare bytes cover both 8-byte blocks.
    std::string out(plain.size() + 16, '\0');
    int written = 0;
    int final = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(ctx, outBytes, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        (last && EVP_EncryptFinal_ex(ctx, outBytes + written, &final) != 1)) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + final));
    return out;
}

// Plain bytes of a piece: whole cipher blocks that are also whole groups of
// Base64, so that the pieces' Base64 put together is the whole text's.
constexpr size_t kPlainPiece = 8 * 3 * 1024;

}  // namespace

std::string encryptReply(const std::string& plain) {
    auto ctx = replyCipherContext();
    if (!ctx) return "";
    auto cipherText = encryptNext(ctx.get(), plain, true);
    return cipherText ? base64(*cipherText) : "";
}

void encryptReplyInPieces(const std::string& plain, const TestBackend::WritePiece& write) {
    auto ctx = replyCipherContext();
    if (!ctx) return;
    const std::string_view text(plain);
    for (size_t at = 0;; at += kPlainPiece) {
        // With 50000 bytes the pieces start at 0, 24576 and 49152, the last holding 848. A text of
        // exactly 24576 bytes is already last, and an empty one still yields its padding block.
        const bool last = text.size() - at <= kPlainPiece;
        // The one context carries the CBC chaining from piece to piece, so the pieces must be
        // encrypted in order.
        auto cipherText = encryptNext(ctx.get(), text.substr(at, last ? std::string_view::npos : kPlainPiece), last);
        if (!cipherText || !write(base64(*cipherText)) || last) return;
    }
}

std::string serverEnvelope(const std::string& plainBody) {
    if (edition::is(edition::kPennarollForKm)) return renamedForPennaroll(plainBody);
    if (editionEncryptsReplies()) return encryptReply(plainBody);
    return plainBody;
}

void speakServerEnvelope(TestBackend& backend) {
    backend.setReplyTransform(serverEnvelope, [](std::shared_ptr<const std::string> plain) -> TestBackend::PieceWriter {
        // A null writer makes the back end fall back to the whole-body transform.
        if (!editionEncryptsReplies()) return nullptr;
        // The writer shares ownership of the text, since it runs after this function has returned.
        return
            [plain = std::move(plain)](const TestBackend::WritePiece& write) { encryptReplyInPieces(*plain, write); };
    });
}

std::string commandPath(const std::string& module, int64_t cmd) {
    // One edition asks for its pop-ups at a fixed path of their own server.
    if (edition::is(edition::kLunvar) && cmd == command::kHomePopupList) return "/mobile/pull/lvquv/popupitems/";
    std::string path = DataConfig::GET_BASE_PATH() + module;
    if (edition::is(edition::kPennarollForKm)) path += "/" + std::to_string(cmd);
    return path;
}

Route commandRoute(const std::string& module, int64_t cmd) {
    return Route(commandPath(module, cmd), cmd);
}

// "dt" is a number of milliseconds, the form renamedForPennaroll turns into a date text.
json envelope(int64_t state, const std::string& msg, int64_t cmd) {
    return json{{"cmd", cmd}, {"state", state}, {"msg", msg}, {"dt", platform::Clock::nowMillis()}};
}

}  // namespace quv::test
