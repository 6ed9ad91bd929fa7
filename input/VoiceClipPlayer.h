#pragma once
// What both shared voice players do with one clip at a time: AMR bytes are
// decoded to WAV and played on the speaker; a stored clip (AudioModel) plays
// from the voice cache by its address, else from the file the download
// helper fetches for it (http and https addresses only; any other address
// is an error before anything is read), which then joins the cache. Each
// clip ends in exactly one of its two calls, finished or error, unless
// stop() or a new clip ends it first: then in neither. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AudioPlayer;
}

namespace quv {

class AudioModel;

class VoiceClipPlayer {
public:
    using Finished = std::function<void()>;
    using Failed = std::function<void(const std::string& error)>;

    VoiceClipPlayer();
    ~VoiceClipPlayer();
    VoiceClipPlayer(const VoiceClipPlayer&) = delete;
    VoiceClipPlayer& operator=(const VoiceClipPlayer&) = delete;

    void playData(const std::string& amr, Finished finished, Failed failed);
    void playModel(const std::shared_ptr<AudioModel>& model, Finished finished, Failed failed);
    // Ends the current clip (playing, paused or still loading) silently.
    void stop();
    void pause();
    // Resumes a paused clip; false when there is none.
    bool resume();
    bool isPlaying() const;
    // A clip is loading, playing or paused.
    bool hasClip() const { return clip_ != nullptr; }

    // Whether a clip address may be fetched: http and https only.
    static bool isDownloadableAddress(const std::string& url);

private:
    struct Clip;
    void start(const std::shared_ptr<Clip>& clip, const std::string& amr);
    void fail(const std::shared_ptr<Clip>& clip, const std::string& error);
    void finish(const std::shared_ptr<Clip>& clip);

    std::shared_ptr<Clip> clip_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quv
