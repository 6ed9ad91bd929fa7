#pragma once
// How module replies are encrypted: only the editions "QuvTarsel" and
// "QuvPomra" encrypt them, with the deployment's reply key and vector.
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "data/HttpTransport.h"
#include "platform/foundation/Nesting.h"

namespace quv::replyCipher {

// True when the current edition's module replies come encrypted.
bool encryptsReplies();

// The reply text decrypted; "" when it does not decrypt.
std::string decryptReply(const std::string& text);

// What an encrypted reply reads as.
struct ReadReply {
    ReadReply();
    ~ReadReply();
    ReadReply(ReadReply&&) noexcept;
    ReadReply& operator=(ReadReply&&) noexcept;

    // The decrypted text; "" when the reply does not decrypt.
    std::string plain;
    // The text read as JSON, as platform::nesting::readJson reads it (when
    // there is a text).
    platform::nesting::JsonRead read = platform::nesting::JsonRead::NotJson;
    // What the text reads as (null when there is none). Not to be used once
    // the reply has been moved from.
    nlohmann::json& value() { return *value_; }
    const nlohmann::json& value() const { return *value_; }

private:
    std::unique_ptr<nlohmann::json> value_;
};

// The whole reply decrypted and read at once.
ReadReply readWhole(const std::string& text);

// An encrypted reply read while it arrives, once it is longer than
// kReadFrom: the cipher blocks each piece of text completes are decrypted at
// once on the worker threads, side by side, and the plain text is read as
// JSON in order on a thread of its own meanwhile. A long reply is then all
// but read when its last byte comes, instead of being decrypted and parsed
// one after the other after it; a short one is read whole, once it has
// come. A reply of more than `mostBytes` is read no further: it is refused
// unread.
class ReplyReader final : public HttpBodyReader {
public:
    static constexpr size_t kReadFrom = 64 * 1024;

    explicit ReplyReader(size_t mostBytes);
    // A reading still under way (the transfer failed, or the reply was
    // refused) stops; its thread is waited for.
    ~ReplyReader() override;
    ReplyReader(const ReplyReader&) = delete;
    ReplyReader& operator=(const ReplyReader&) = delete;

    void take(std::string_view bytes) override;
    // Once the transfer has ended with all of the body: what it reads as,
    // the same as readWhole() of the body; nullopt when it was not read on
    // the way (short, or longer than `mostBytes`). Called once.
    std::optional<ReadReply> finish();

private:
    struct Shared;
    struct Parsing;
    class Pieces;
    bool reading() const;
    void decryptNext(std::string_view text);
    void stop();
    void parse();

    const size_t mostBytes_;
    size_t taken_ = 0;
    bool tooLong_ = false;
    bool decrypts_ = true;
    std::string early_;  // the text until it is longer than kReadFrom
    // Shared with the decryptions under way, which may outlast the reader.
    std::shared_ptr<Shared> shared_;
    // The JSON reader's thread and what it reads.
    std::unique_ptr<Parsing> parsing_;
};

}  // namespace quv::replyCipher
