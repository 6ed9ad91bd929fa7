/*
 * Keeps the speech service in use in one shared slot and provides the local service, which answers
 * sessions from a preset transcript or error. A session opens in startListening and closes in
 * stopListening or cancel; listening_ marks the span between and allows one session at a time.
 * Session state changes under mutex_, while delegate calls are queued on the main dispatch queue
 * with their own copies of what they need, so a delegate may call back into the recognizer without
 * meeting a held lock.
 */
#include "platform/devices/SpeechRecognizer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

// The mutex covers both the choice and the lazy creation of the recognizer, so two threads calling
// shared() at once get the same LocalSpeechRecognizer.
struct InstalledRecognizer {
    std::mutex mutex;
    std::shared_ptr<SpeechRecognizer> recognizer;
};

std::shared_ptr<InstalledRecognizer> installedRecognizer() {
    static SharedSlot<InstalledRecognizer> slot;
    return slot.get();
}

void tellSpeechError(std::weak_ptr<SpeechRecognizerDelegate> delegate, int code, std::string description) {
    dispatch::main().async([delegate = std::move(delegate), code, description = std::move(description)] {
        if (auto d = delegate.lock()) d->onError(code, description);
    });
}

}  // namespace

std::shared_ptr<SpeechRecognizer> SpeechRecognizer::shared() {
    // The local pointer keeps the slot alive during the call. It is declared before the lock, so
    // the mutex is released before the slot can be destroyed.
    auto slot = installedRecognizer();
    std::lock_guard<std::mutex> lock(slot->mutex);
    if (!slot->recognizer) slot->recognizer = std::make_shared<LocalSpeechRecognizer>();
    return slot->recognizer;
}

// Installing null empties the slot, and the next shared() then makes a LocalSpeechRecognizer.
void SpeechRecognizer::install(std::shared_ptr<SpeechRecognizer> recognizer) {
    auto slot = installedRecognizer();
    std::lock_guard<std::mutex> lock(slot->mutex);
    slot->recognizer = std::move(recognizer);
}

void LocalSpeechRecognizer::setAppId(const std::string& appId) {
    std::lock_guard<std::mutex> lock(mutex_);
    appId_ = appId;
}

bool LocalSpeechRecognizer::startListening(std::weak_ptr<SpeechRecognizerDelegate> delegate) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!appId_.empty() && !listening_) {
            listening_ = true;
            delegate_ = delegate;
            // The record keeps the application id as it was at the start; a later setAppId does
            // not alter it.
            sessions_.push_back({appId_, false, false});
            // Queued while the lock is held, so a stopListening on another thread can queue its
            // end of speech only after this.
            dispatch::main().async([delegate] {
                if (auto d = delegate.lock()) d->onBeginOfSpeech();
            });
            return true;
        }
        // Reached when a session is running or the id is empty. A running session gives a plain
        // false; just the missing id is reported, after the lock is released.
        if (listening_) return false;
    }
    tellSpeechError(std::move(delegate), kErrorNotConfigured, "the speech service has no application id");
    return false;
}

void LocalSpeechRecognizer::stopListening() {
    std::weak_ptr<SpeechRecognizerDelegate> delegate;
    std::vector<std::string> pieces;
    std::optional<std::pair<int, std::string>> error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!listening_) return;
        listening_ = false;
        // back() is valid because listening_ becomes true only together with a push onto
        // sessions_.
        sessions_.back().stopped = true;
        delegate = std::exchange(delegate_, {});
        // Read at the stop, not at the start, so a transcript set during the session still counts.
        // It is copied, not taken, so the next session gives the same answer unless it is changed.
        pieces = transcript_;
        error = error_;
    }
    // A preset error wins over the pieces; an empty transcript becomes an error only when none was
    // set.
    if (!error && pieces.empty()) error = std::make_pair(kErrorNoSpeech, std::string("no speech was heard"));
    dispatch::main().async([delegate, pieces, error] {
        auto d = delegate.lock();
        if (!d) return;
        d->onEndOfSpeech();
        if (error) {
            d->onError(error->first, error->second);
            return;
        }
        // The pieces "turn" and "left" arrive as ("turn", false) and ("left", true).
        for (size_t i = 0; i < pieces.size(); ++i) {
            // The delegate may go away while it hears a piece.
            if (auto still = delegate.lock()) still->onResults(pieces[i], i + 1 == pieces.size());
        }
    });
}

void LocalSpeechRecognizer::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!listening_) return;
    listening_ = false;
    sessions_.back().cancelled = true;
    delegate_.reset();
}

bool LocalSpeechRecognizer::isListening() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listening_;
}

void LocalSpeechRecognizer::setTranscript(std::vector<std::string> pieces) {
    std::lock_guard<std::mutex> lock(mutex_);
    transcript_ = std::move(pieces);
}

void LocalSpeechRecognizer::setError(std::optional<std::pair<int, std::string>> error) {
    std::lock_guard<std::mutex> lock(mutex_);
    error_ = std::move(error);
}

std::vector<LocalSpeechRecognizer::Session> LocalSpeechRecognizer::sessions() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_;
}

}  // namespace platform
