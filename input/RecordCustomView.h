#pragma once
// The view of one voice clip: a play button showing the clip's length. A tap
// plays the clip through its player (the shared QuvAudioPlayer unless
// another is set) and shows a stop mark (tagged 555) in the button's place;
// a tap on the mark stops it. A clip about to be sent is an AudioParams, a
// received one an AudioModel. When the view may edit, a long press shows its
// delete button; deleting tells the delegate recordView:didDelete: with the
// view, still in its superview, and its clip, and then the view leaves its
// superview. Main thread.
#include <memory>

#include "input/QuvAudioPlayer.h"

namespace platform::ui {
class Button;
}

namespace quv {

class AudioParams;
class Model;
class RecordCustomView;

class RecordCustomViewDelegate {
public:
    virtual ~RecordCustomViewDelegate() = default;
    // `clip` is the view's AudioParams or AudioModel.
    virtual void recordView(RecordCustomView& /*view*/, const std::shared_ptr<Model>& /*clip*/) {}
};

class RecordCustomView : public QuvAudioBubble, public QuvAudioPlayerDelegate {
public:
    static constexpr double kDeleteSize = 22;

    explicit RecordCustomView(const platform::ui::Rect& frame = {0, 0, 120, 30});
    RecordCustomView(std::shared_ptr<AudioParams> param, const platform::ui::Rect& frame = {0, 0, 120, 30});
    RecordCustomView(std::shared_ptr<AudioModel> model, const platform::ui::Rect& frame = {0, 0, 120, 30});

    const std::shared_ptr<AudioParams>& param() const { return param_; }
    const std::shared_ptr<AudioModel>& model() const { return model_; }
    void setParam(std::shared_ptr<AudioParams> param);
    void setModel(std::shared_ptr<AudioModel> model);

    bool canEdit() const { return canEdit_; }
    void setCanEdit(bool canEdit);
    bool showDel() const;
    void setShowDel(bool show);
    void setDelegate(std::weak_ptr<RecordCustomViewDelegate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<QuvAudioPlayer> player() const { return player_; }
    void setPlayer(std::shared_ptr<QuvAudioPlayer> player) { player_ = std::move(player); }

    std::shared_ptr<platform::ui::View> audioBtn() const override;
    std::shared_ptr<platform::ui::Button> deleteBtn() const { return delete_; }
    // Whether the view shows its clip playing.
    bool showsPlaying() const;

    void finishPlayAudio() override;
    void playError(const std::string& error) override;
    void layoutSubviews() override;

private:
    void build();
    void refreshTitle();
    void playOrStop();
    void showPlaying(bool playing);
    void deleteTapped();

    std::shared_ptr<AudioParams> param_;
    std::shared_ptr<AudioModel> model_;
    std::shared_ptr<platform::ui::Button> button_;
    std::shared_ptr<platform::ui::Button> mark_;
    std::shared_ptr<platform::ui::Button> delete_;
    std::shared_ptr<QuvAudioPlayer> player_ = QuvAudioPlayer::sharedQuvAudioPlayer();
    std::weak_ptr<RecordCustomViewDelegate> delegate_;
    bool canEdit_ = false;
};

}  // namespace quv
