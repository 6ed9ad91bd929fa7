#pragma once
// The speech-recognition service, behind a narrow interface: configured with
// the deployment's application id, it listens from startListening until
// stopListening and then tells its delegate the recognised text, in pieces
// (the last one marked), or an error; cancel ends a session with neither.
// Delegates hear everything on the main thread.
//
// LocalSpeechRecognizer is what runs on this machine: it answers every
// session with a transcript (or an error) that the tests, or a person trying
// the client, choose, and records its sessions. Without an application id it
// is not configured and every start ends in kErrorNotConfigured.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SpeechRecognizerDelegate {
public:
    virtual ~SpeechRecognizerDelegate() = default;
    virtual void onBeginOfSpeech() {}
    virtual void onEndOfSpeech() {}
    // A piece of the recognised text; `isLast` on the session's last piece.
    virtual void onResults(const std::string& /*text*/, bool /*isLast*/) {}
    virtual void onError(int /*code*/, const std::string& /*description*/) {}
};

class SpeechRecognizer {
public:
    static constexpr int kErrorNotConfigured = 10111;
    static constexpr int kErrorNoSpeech = 10118;

    virtual ~SpeechRecognizer() = default;

    // The service in use: the installed one, else a LocalSpeechRecognizer
    // (new after every reset of the shared instances).
    static std::shared_ptr<SpeechRecognizer> shared();
    static void install(std::shared_ptr<SpeechRecognizer> recognizer);

    virtual void setAppId(const std::string& appId) = 0;
    // Starts a session. False when a session is already running, or when the
    // service is not configured (the delegate then hears kErrorNotConfigured).
    virtual bool startListening(std::weak_ptr<SpeechRecognizerDelegate> delegate) = 0;
    // Ends the speaking; the results follow.
    virtual void stopListening() = 0;
    // Ends the session without results.
    virtual void cancel() = 0;
    virtual bool isListening() const = 0;
};

class LocalSpeechRecognizer : public SpeechRecognizer {
public:
    struct Session {
        std::string appId;
        bool stopped = false;    // ended by stopListening
        bool cancelled = false;  // ended by cancel
    };

    void setAppId(const std::string& appId) override;
    bool startListening(std::weak_ptr<SpeechRecognizerDelegate> delegate) override;
    void stopListening() override;
    void cancel() override;
    bool isListening() const override;

    // What the next sessions recognise: the pieces in order (empty: no
    // speech, kErrorNoSpeech), or an error instead.
    void setTranscript(std::vector<std::string> pieces);
    void setError(std::optional<std::pair<int, std::string>> error);
    std::vector<Session> sessions() const;

private:
    mutable std::mutex mutex_;
    std::string appId_;
    std::vector<std::string> transcript_;
    std::optional<std::pair<int, std::string>> error_;
    std::vector<Session> sessions_;
    std::weak_ptr<SpeechRecognizerDelegate> delegate_;
    bool listening_ = false;
};

}  // namespace platform
