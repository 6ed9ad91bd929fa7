/*
 * Shows a voice clip as two buttons that take each other's place: a play button that stays in the
 * view, and a stop mark that is in the view tree just while the clip plays. Taps on either go to
 * playOrStop, which hands the clip to the player with this view as its delegate. The player's
 * finishPlayAudio or playError then brings the play button back. The clip is held as param_ or
 * model_, and setting one clears the other.
 */
#include "input/RecordCustomView.h"

#include "data/AttachmentModels.h"
#include "input/InputArtwork.h"
#include "input/VoiceDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {
namespace {

const Color kClipInk = Color::withRGB255(90, 90, 90);
const Color kClipFill = Color::withRGB255(240, 244, 247);
const Color kClipBorder = Color::withRGB255(205, 210, 215);

// The shared look of the play button and the stop mark, so that swapping them changes just the
// icon. The content is aligned left, which keeps the icon in place whatever the length of the
// title.
std::shared_ptr<Button> clipButton(InputArtwork::Icon icon) {
    auto button = platform::ui::View::make<Button>();
    button->setImage(InputArtwork::icon(icon, {18, 18}, kClipInk));
    button->setTitleColor(kClipInk);
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    button->setBackgroundColor(kClipFill);
    button->layer().setCornerRadius(5);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(kClipBorder);
    button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
    button->setContentEdgeInsets({0, 10, 0, 0});
    button->setTitleEdgeInsets({0, 8, 0, 0});
    return button;
}

}  // namespace

RecordCustomView::RecordCustomView(const Rect& frame) : QuvAudioBubble(frame) {
    build();
}

RecordCustomView::RecordCustomView(std::shared_ptr<AudioParams> param, const Rect& frame)
    : QuvAudioBubble(frame), param_(std::move(param)) {
    build();
}

RecordCustomView::RecordCustomView(std::shared_ptr<AudioModel> model, const Rect& frame)
    : QuvAudioBubble(frame), model_(std::move(model)) {
    build();
}

// Run by every constructor after param_ or model_ is set, as refreshTitle reads them. The actions
// capture a raw pointer: a shared one, kept in buttons the view owns, would form a cycle and keep
// the view alive.
void RecordCustomView::build() {
    RecordCustomView* self = this;
    button_ = clipButton(InputArtwork::Icon::Waves);
    button_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) { self->playOrStop(); });
    addSubview(button_);

    // Not added as a subview here: showsPlaying takes the mark's presence in the view to mean that
    // the clip plays.
    mark_ = clipButton(InputArtwork::Icon::Stop);
    mark_->setTag(QuvAudioPlayer::kPlayingMarkTag);
    mark_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) { self->playOrStop(); });

    delete_ = View::make<Button>();
    delete_->setImage(
        InputArtwork::icon(InputArtwork::Icon::Remove, {kDeleteSize, kDeleteSize}, Color::withRGB255(220, 60, 60)));
    delete_->setHidden(true);
    delete_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) { self->deleteTapped(); });
    addSubview(delete_);

    auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
    press->addTarget([self](platform::ui::GestureRecognizer& g) {
        // Began comes once in a press, so the later states of the same press do nothing.
        if (g.state() == platform::ui::GestureState::Began && self->canEdit_) self->setShowDel(true);
    });
    addGestureRecognizer(press);
    refreshTitle();
    layoutSubviews();
}

// The mark gets its frame even while it is out of the view, so it fits when showPlaying inserts
// it. In a 120 by 30 view the delete button lies at x 120 - 22 - 2 = 96, y (30 - 22) / 2 = 4.
void RecordCustomView::layoutSubviews() {
    const Rect b = bounds();
    button_->setFrame(b);
    mark_->setFrame(b);
    delete_->setFrame({b.width() - kDeleteSize - 2, (b.height() - kDeleteSize) / 2, kDeleteSize, kDeleteSize});
}

void RecordCustomView::refreshTitle() {
    // With neither a param nor a model the title shows a duration of 0.
    const double duration = param_ ? param_->duration : model_ ? model_->duration : 0;
    button_->setTitle(voiceDisplaySeconds(duration));
    mark_->setTitle(voiceDisplaySeconds(duration));
}

void RecordCustomView::setParam(std::shared_ptr<AudioParams> param) {
    param_ = std::move(param);
    model_.reset();
    refreshTitle();
}

void RecordCustomView::setModel(std::shared_ptr<AudioModel> model) {
    model_ = std::move(model);
    param_.reset();
    refreshTitle();
}

void RecordCustomView::setCanEdit(bool canEdit) {
    canEdit_ = canEdit;
    // Ending editing hides a delete button already shown; allowing it shows nothing until a long
    // press.
    if (!canEdit) setShowDel(false);
}

bool RecordCustomView::showDel() const {
    return !delete_->isHidden();
}

void RecordCustomView::setShowDel(bool show) {
    delete_->setHidden(!show);
    if (show) bringSubviewToFront(delete_.get());
}

bool RecordCustomView::showsPlaying() const {
    return mark_->superview() == this;
}

std::shared_ptr<platform::ui::View> RecordCustomView::audioBtn() const {
    return button_;
}

void RecordCustomView::showPlaying(bool playing) {
    if (playing) {
        button_->setHidden(true);
        // Placed directly above the play button, the mark stays below the delete button, which
        // must remain tappable during play.
        insertSubviewAbove(mark_, button_.get());
    } else {
        mark_->removeFromSuperview();
        button_->setHidden(false);
    }
}

void RecordCustomView::playOrStop() {
    if (!player_) return;
    auto self = std::static_pointer_cast<RecordCustomView>(sharedView());
    if (!self) return;
    if (showsPlaying()) {
        player_->stop();
        showPlaying(false);
        return;
    }
    if (!param_ && !model_) return;
    // The delegate and the mark are set before bubble(): if the player reported an error from
    // within that call, a later showPlaying(true) would leave the mark up.
    player_->setDelegate(std::dynamic_pointer_cast<QuvAudioPlayerDelegate>(self));
    showPlaying(true);
    if (param_) {
        player_->bubble(self, param_->data);
    } else {
        player_->bubble(self, model_);
    }
}

void RecordCustomView::finishPlayAudio() {
    showPlaying(false);
}

void RecordCustomView::playError(const std::string&) {
    showPlaying(false);
}

// The local shared pointer keeps the view alive until the end, even if the delegate or the removal
// drops the last other reference. Play is stopped first, so the delegate hears of a clip no longer
// playing; the clip it gets is null when the view has none.
void RecordCustomView::deleteTapped() {
    auto self = std::static_pointer_cast<RecordCustomView>(sharedView());
    if (!self) return;
    if (showsPlaying() && player_) {
        player_->stop();
        showPlaying(false);
    }
    std::shared_ptr<Model> clip =
        param_ ? std::static_pointer_cast<Model>(param_) : std::static_pointer_cast<Model>(model_);
    if (auto d = delegate_.lock()) d->recordView(*this, clip);
    removeFromSuperview();
}

}  // namespace quv
