#include "data/ReplyCipher.h"

#include <condition_variable>
#include <deque>
#include <istream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <system_error>
#include <thread>

#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "utilities/Encryption.h"

namespace quv::replyCipher {

bool encryptsReplies() {
    return edition::is(edition::kTarsel) || edition::is(edition::kPomra);
}

namespace {

// The deployment's reply key and vector.
struct ReplyKey {
    std::string key;
    std::string initVec;
};

ReplyKey replyKey() {
    const auto& bundle = platform::Bundle::main();
    return {bundle.settingString(settings::kReplyTripleDESKey), bundle.settingString(settings::kReplyTripleDESIV)};
}

}  // namespace

std::string decryptReply(const std::string& text) {
    const ReplyKey reply = replyKey();
    return NSDataEncryption::Decrypt3DESWithText(text, reply.key, reply.initVec);
}

ReadReply::ReadReply() : value_(std::make_unique<nlohmann::json>()) {}
ReadReply::~ReadReply() = default;
ReadReply::ReadReply(ReadReply&&) noexcept = default;
ReadReply& ReadReply::operator=(ReadReply&&) noexcept = default;

ReadReply readWhole(const std::string& text) {
    ReadReply reply;
    reply.plain = decryptReply(text);
    if (!reply.plain.empty()) reply.read = platform::nesting::readJson(reply.plain, reply.value());
    return reply;
}

struct ReplyReader::Shared {
    Shared(std::string_view key, std::string_view initVec) : decryption(key, initVec) {}

    // Its decrypt() is all the worker threads use of it.
    TripleDESTextDecryption decryption;

    std::mutex mutex;
    std::condition_variable moved;
    // The plain text in order: each piece decrypting, decrypted (its bytes),
    // or not decrypting (nullopt).
    struct Piece {
        bool done = false;
        std::optional<std::string> plain;
    };
    std::deque<Piece> pieces;  // not read yet
    bool ended = false;
    bool stopped = false;
    bool failed = false;

    // A piece of these blocks, decrypted on a worker thread.
    void decrypt(std::shared_ptr<Shared> self, TripleDESTextDecryption::Blocks blocks) {
        Piece* piece = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            piece = &pieces.emplace_back();  // stays put while later ones come
        }
        platform::dispatch::global().async([self = std::move(self), piece, blocks = std::move(blocks)] {
            auto plain = self->decryption.decrypt(blocks, false);
            {
                std::lock_guard<std::mutex> lock(self->mutex);
                piece->plain = std::move(plain);
                piece->done = true;
            }
            self->moved.notify_all();
        });
    }

    // The next piece of plain text, once it is decrypted; false at the end,
    // at a stop, or at a piece that did not decrypt.
    bool nextPiece(std::string& piece) {
        std::unique_lock<std::mutex> lock(mutex);
        moved.wait(lock,
                   [this] { return stopped || (!pieces.empty() && pieces.front().done) || (ended && pieces.empty()); });
        if (stopped || pieces.empty()) return false;
        if (!pieces.front().plain) {
            failed = true;
            return false;
        }
        piece = std::move(*pieces.front().plain);
        pieces.pop_front();
        return true;
    }
};

// The JSON reader's, until it is waited for.
struct ReplyReader::Parsing {
    std::thread thread;
    // The plain text it took, and what it read it as.
    ReadReply reply;
};

// The plain text as the JSON reader's stream, a piece at a time.
class ReplyReader::Pieces final : public std::streambuf {
public:
    explicit Pieces(ReplyReader& reader) : reader_(reader) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        do {
            if (!reader_.shared_->nextPiece(piece_)) return traits_type::eof();
        } while (piece_.empty());
        reader_.parsing_->reply.plain += piece_;
        setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    ReplyReader& reader_;
    std::string piece_;
};

ReplyReader::ReplyReader(size_t mostBytes) : mostBytes_(mostBytes), parsing_(std::make_unique<Parsing>()) {
    const ReplyKey reply = replyKey();
    shared_ = std::make_shared<Shared>(reply.key, reply.initVec);
}

ReplyReader::~ReplyReader() {
    stop();
    if (reading()) parsing_->thread.join();
}

bool ReplyReader::reading() const {
    return parsing_->thread.joinable();
}

void ReplyReader::stop() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopped = true;
    }
    shared_->moved.notify_all();
}

void ReplyReader::take(std::string_view bytes) {
    if (tooLong_ || bytes.empty()) return;
    // Counted also once the text has stopped decrypting: a reply past the
    // bound is refused unread wherever it stopped.
    taken_ += bytes.size();
    if (taken_ > mostBytes_) {
        // Refused unread: nothing more is decrypted, and the reader stops.
        tooLong_ = true;
        stop();
        return;
    }
    if (!decrypts_) return;
    if (!reading()) {
        // A short reply is read once it has all come, as ever.
        early_.append(bytes);
        if (early_.size() <= kReadFrom) return;
        try {
            parsing_->thread = std::thread([this] { parse(); });
        } catch (const std::system_error&) {
            // No thread to be had: the reply is read once it has all come.
            decrypts_ = false;
            return;
        }
        // In pieces, which decrypt side by side.
        constexpr size_t kPiece = 16 * 1024;
        for (size_t at = 0; at < early_.size() && decrypts_; at += kPiece) {
            decryptNext(std::string_view(early_).substr(at, kPiece));
        }
        early_.clear();
        early_.shrink_to_fit();
        return;
    }
    decryptNext(bytes);
}

void ReplyReader::decryptNext(std::string_view text) {
    TripleDESTextDecryption::Blocks blocks;
    decrypts_ = shared_->decryption.update(text, blocks);
    if (!decrypts_) {
        // No plain text whatever follows: the JSON reader has nothing to read.
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->failed = true;
        }
        stop();
        return;
    }
    if (!blocks.cipherText.empty()) shared_->decrypt(shared_, std::move(blocks));
}

void ReplyReader::parse() {
    Pieces pieces(*this);
    std::istream text(&pieces);
    parsing_->reply.read = platform::nesting::readJson(text, parsing_->reply.value());
    // The rest of a text the library refused is taken too: whether it nests
    // too deep is told from all of it.
    while (text.get() != std::istream::traits_type::eof()) {
        text.ignore(std::numeric_limits<std::streamsize>::max());
    }
}

std::optional<ReadReply> ReplyReader::finish() {
    // Not read on the way: too long (refused unread), short, or no thread.
    if (tooLong_ || !reading()) return std::nullopt;
    TripleDESTextDecryption::Blocks blocks;
    std::optional<std::string> last;
    if (decrypts_ && shared_->decryption.finish(blocks)) last = shared_->decryption.decrypt(blocks, true);
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (last) {
            Shared::Piece& piece = shared_->pieces.emplace_back();
            piece.done = true;
            piece.plain = std::move(last);
        } else {
            shared_->failed = true;
            shared_->stopped = true;
        }
        shared_->ended = true;
    }
    shared_->moved.notify_all();
    parsing_->thread.join();
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->failed) return ReadReply{};
    }
    ReadReply reply = std::move(parsing_->reply);
    if (reply.read == platform::nesting::JsonRead::NotJson && !platform::nesting::jsonWithinLimit(reply.plain)) {
        reply.read = platform::nesting::JsonRead::TooDeep;
    }
    return reply;
}

}  // namespace quv::replyCipher
