/*
 * Plays one voice clip at a time, from bytes in hand, the cache or a download, all of which end in
 * start. The Clip object made for each request doubles as its identity: late results are compared
 * with clip_ and dropped when another clip, or none, has taken its place. Both endings clear clip_
 * before they call out.
 */
#include "input/VoiceClipPlayer.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "data/AttachmentModels.h"
#include "data/DataResCache.h"
#include "helpers/DownLoadHelper.h"
#include "input/VoiceConverter.h"
#include "platform/devices/Speaker.h"
#include "platform/foundation/Sandbox.h"

namespace quv {

// The state of one request. The player is null until start has decoded the bytes.
struct VoiceClipPlayer::Clip {
    Finished finished;
    Failed failed;
    std::shared_ptr<platform::AudioPlayer> player;
};

VoiceClipPlayer::VoiceClipPlayer() = default;

VoiceClipPlayer::~VoiceClipPlayer() {
    *alive_ = false;
    stop();
}

bool VoiceClipPlayer::isDownloadableAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void VoiceClipPlayer::playData(const std::string& amr, Finished finished, Failed failed) {
    stop();
    auto clip = std::make_shared<Clip>();
    clip->finished = std::move(finished);
    clip->failed = std::move(failed);
    clip_ = clip;
    start(clip, amr);
}

void VoiceClipPlayer::playModel(const std::shared_ptr<AudioModel>& model, Finished finished, Failed failed) {
    stop();
    auto clip = std::make_shared<Clip>();
    clip->finished = std::move(finished);
    clip->failed = std::move(failed);
    // Made current before the address is checked, because fail ignores a clip that is not current.
    // A bad address is thus reported before playModel returns.
    clip_ = clip;
    const std::string url = model && model->url ? *model->url : std::string();
    if (!isDownloadableAddress(url)) {
        fail(clip, "the clip's address is not an http or https address");
        return;
    }
    if (auto cached = QuvAudioCache::sharedQuvAudioCache()->audioDataForUrl(url)) {
        start(clip, *cached);
        return;
    }
    // Expires when the player is destroyed. The callback must test it before it reads clip_, which
    // is a member of that player.
    std::weak_ptr<bool> alive = alive_;
    DownLoadHelper::findAudioWithUrl(url, nullptr, [this, alive, clip, url](bool success, const std::string& path) {
        // Only for the clip still wanted by a player still there.
        if (!alive.lock() || clip_ != clip) return;
        const auto bytes = success ? platform::sandbox::readFile(path) : std::nullopt;
        if (!bytes) {
            fail(clip, success ? "the downloaded clip could not be read" : "the clip could not be downloaded");
            return;
        }
        QuvAudioCache::sharedQuvAudioCache()->setAudioData(bytes, url);
        start(clip, *bytes);
    });
}

void VoiceClipPlayer::start(const std::shared_ptr<Clip>& clip, const std::string& amr) {
    std::string why;
    const auto wav = VoiceConverter::amrToWav(amr, &why);
    auto player = wav ? platform::AudioPlayer::withData(*wav, &why) : nullptr;
    if (!player) {
        fail(clip, why);
        return;
    }
    clip->player = player;
    // Weak, because the clip owns the audio player and that owns onFinish: a strong capture would
    // be a cycle. Once locked, it keeps both alive while finish runs.
    std::weak_ptr<Clip> weak = clip;
    std::weak_ptr<bool> alive = alive_;
    player->onFinish = [this, weak, alive](bool) {
        auto ended = weak.lock();
        if (ended && alive.lock()) finish(ended);
    };
    player->play();
}

void VoiceClipPlayer::fail(const std::shared_ptr<Clip>& clip, const std::string& error) {
    if (clip_ != clip) return;
    // Cleared before the callback, so that the callback can start a new clip without it being
    // wiped afterwards.
    clip_.reset();
    if (clip->failed) clip->failed(error);
}

void VoiceClipPlayer::finish(const std::shared_ptr<Clip>& clip) {
    if (clip_ != clip) return;
    clip_.reset();
    if (clip->finished) clip->finished();
}

void VoiceClipPlayer::stop() {
    // With clip_ already empty, a download still under way finds no match when it ends. The finish
    // handler is removed before the audio player stops, so stopping is never reported as
    // finishing.
    auto clip = std::exchange(clip_, nullptr);
    if (clip && clip->player) {
        clip->player->onFinish = nullptr;
        clip->player->stop();
    }
}

void VoiceClipPlayer::pause() {
    if (clip_ && clip_->player) clip_->player->pause();
}

bool VoiceClipPlayer::resume() {
    // Also false while a clip is still loading, as it has no audio player yet.
    if (!clip_ || !clip_->player) return false;
    return clip_->player->play();
}

bool VoiceClipPlayer::isPlaying() const {
    return clip_ && clip_->player && clip_->player->isPlaying();
}

}  // namespace quv
