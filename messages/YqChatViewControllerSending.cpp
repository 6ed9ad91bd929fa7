// The input side of the chat screen: the bar, the recorder and its overlay,
// texts, pictures from the album and the camera, voice clips, resends,
// playing clips and viewing pictures.
#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "images/PhotoPagerOpener.h"
#include "images/PictureSource.h"
#include "input/ClipRecorder.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordView.h"
#include "messages/ChatLook.h"
#include "messages/ChatSendMessageHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/YqChatViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

// This must choose the same picture as the formatting does for imagesArray_, or
// showImageViewerWithMessageInfo won't find the tapped one there.
std::optional<PhotoItem> firstPictureOf(const MessageInfo& message) {
    if (!message.imagesCaching.empty() && message.imagesCaching.front())
        return PhotoItem(message.imagesCaching.front());
    if (!message.images.empty() && message.images.front()) return PhotoItem(message.images.front());
    return std::nullopt;
}

// An image is compared only with an image, a model only with a model. Items that hold neither are
// never the same, so two empty ones don't match.
bool samePhoto(const PhotoItem& a, const PhotoItem& b) {
    if (auto image = photoImage(a)) return image == photoImage(b);
    if (auto model = photoModel(a)) return model == photoModel(b);
    return false;
}

}  // namespace

// ---- Building ------------------------------------------------------------------------------

int YqChatViewController::chatToolTypeForConversation() const {
    // Only a class group whose look asks for tools by role tells teachers (1) from parents (2).
    // Every other conversation, and anyone in such a group who is neither, gets 3.
    auto global = QuvGlobal::sharedQuvGlobal();
    if (chatType == chatType::kClassGroup && look().classGroupToolsByRole) {
        if (global->isTeacher()) return 1;
        if (global->isParent()) return 2;
    }
    return 3;
}

// The input bar under the list, the clip kit and its overlay (added and wired by the hooks).
void YqChatViewController::configChatToolView() {
    const int type = chatToolTypeForConversation();
    // The bar starts at the table's lower edge, so the table must exist and have its frame first.
    chatToolView_ = ui::View::make<ChatToolView>(
        Rect{0, tableView->frame().maxY(), view()->frame().width(), ChatToolView::kRowHeight}, type);
    chatToolView_->setToolType(type);
    // This is the resting position that the scrolling compares with to tell whether the bar is up.
    firstInitChatToolViewY_ = chatToolView_->frame().y();
}

void YqChatViewController::configAudioRecord() {
    clip_ = ClipRecorder::make(asDelegate<ClipRecorderDelegate>(), {});
}

void YqChatViewController::configRecoreView() {
    const Rect bounds = view()->bounds();
    recordView_ =
        ui::View::make<RecordView>(Rect{(bounds.width() - 80) / 2, (bounds.height() - 100 - 64) / 2, 100, 100});
    recordView_->setHidden(true);
    recordView_->setBackgroundColor(ui::Color::lightGray());
}

// The conversation is filled in and media left for the caller, who sets a text, an image, a clip
// or, for a resend, the message itself.
MessageParam YqChatViewController::paramWithMedia() const {
    return {.chatType = chatType,
            .chatId = chatId,
            .person = personModel,
            .groupInfo = groupInfo,
            .chatName = chatName,
            .chatThumb = chatThumb};
}

// ---- Sending ---------------------------------------------------------------------------------

void YqChatViewController::sendText(const std::string& text) {
    // The check for sensitive words is made only here. sendTextMessage sends whatever it is given,
    // so typed text has to come through this method.
    if (haveSensitivePrompt(text)) return;
    sendTextMessage(text);
}

// The helper hands back a message at once, and its row is shown before the sending has ended.
// Success or failure arrives later and only redraws that row. Without a message nothing is added.
void YqChatViewController::sendTextMessage(const std::string& text) {
    hiddenUnReadNewView();
    removeTeachUnReadBtn();
    removeNodataTipLabel();
    MessageParam param = paramWithMedia();
    param.media = text;
    auto message = ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(
        param, whileShown([this](const std::shared_ptr<MessageInfo>& sent) {
            if (!sent) return;
            // The date only moves forward: an answer dated before newestDate_ leaves it alone, so
            // a late reply can't make loadLaterThanDate reach back over messages already held.
            if (sent->dt && (!newestDate_ || *sent->dt > *newestDate_)) newestDate_ = sent->dt;
            reloadRowOfMessage(sent);
        }),
        whileShown([this](const std::shared_ptr<MessageInfo>& failed) {
            if (failed) reloadRowOfMessage(failed);
        }));
    if (!message) return;
    messagesArray_.push_back(message);
    formatMessages({message}, false, true, false, true);
}

void YqChatViewController::sendImageMessage(const std::shared_ptr<ui::Image>& image) {
    if (!image) return;
    removeNodataTipLabel();
    removeTeachUnReadBtn();
    MessageParam param = paramWithMedia();
    param.media = image;
    // One closure serves both answers, because the row is drawn from the message's own state
    // whether it was sent or failed.
    auto reload = whileShown([this](const std::shared_ptr<MessageInfo>& shown) {
        if (shown) reloadRowOfMessage(shown);
    });
    auto message = ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(param, reload, reload);
    if (!message) return;
    hiddenUnReadNewView();
    messagesArray_.push_back(message);
    formatMessages({message}, false, true, false, true);
}

void YqChatViewController::sendAudioMessage(const std::shared_ptr<AudioParams>& clip) {
    removeTeachUnReadBtn();
    removeNodataTipLabel();
    MessageParam param = paramWithMedia();
    param.media = clip;
    auto reload = whileShown([this](const std::shared_ptr<MessageInfo>& shown) {
        if (shown) reloadRowOfMessage(shown);
    });
    auto message = ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(param, reload, reload);
    if (!message) return;
    messagesArray_.push_back(message);
    hiddenUnReadNewView();
    formatMessages({message}, false, true, false, true);
}

// The existing message is passed as media and the returned one ignored, so no second row appears.
// The row stays in place until the answer: success moves it to the end, failure redraws it where
// it is.
void YqChatViewController::resendMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    removeTeachUnReadBtn();
    MessageParam param = paramWithMedia();
    param.media = message;
    ChatSendMessageHelper::sharedChatSendMessageHelper()->chatWithParma(
        param, whileShown([this](const std::shared_ptr<MessageInfo>& sent) {
            // The helper has done its work with the row (its state and date) before it answers.
            if (sent) moveResentMessageToTheEnd(sent);
        }),
        whileShown([this](const std::shared_ptr<MessageInfo>& failed) {
            if (failed) reloadRowOfMessage(failed);
        }));
}

// The message's old row is removed, the message moves to the back of messagesArray_, and it is
// formatted again as if newly sent. If it has no row, the removal is skipped and the rest still
// happens.
void YqChatViewController::moveResentMessageToTheEnd(const std::shared_ptr<MessageInfo>& message) {
    if (message->dt && (!newestDate_ || *message->dt > *newestDate_)) newestDate_ = message->dt;
    // The state is set before the formatting below, so the new row is measured and drawn as sent.
    message->sendState = sendState::kSent;
    auto row = rowOfMessage(message);
    if (row && tableView) {
        size_t at = *row;
        const bool timeBefore = at > 0 && std::holds_alternative<std::string>(dataSource_[at - 1]);
        const bool timeAfter = at + 1 < dataSource_.size() && std::holds_alternative<std::string>(dataSource_[at + 1]);
        // Time rows on both sides mean that the one above headed this message alone, so it goes
        // too. From time, message, time, other, what remains is time, other.
        if (timeBefore && timeAfter) {
            tableView->beginUpdates();
            dataSource_.erase(dataSource_.begin() + static_cast<long>(at - 1));
            tableView->deleteRowsAtIndexPaths({{0, static_cast<long>(at - 1)}}, ui::TableViewRowAnimation::Middle);
            tableView->endUpdates();
            // Removing the time row moved the message up by one, so the index has to follow before
            // the second removal.
            --at;
        }
        tableView->beginUpdates();
        dataSource_.erase(dataSource_.begin() + static_cast<long>(at));
        tableView->deleteRowsAtIndexPaths({{0, static_cast<long>(at)}}, ui::TableViewRowAnimation::Right);
        tableView->endUpdates();
    }
    // The old entry is erased before the message is added again, so the array holds it once, in
    // its new place.
    std::erase(messagesArray_, message);
    messagesArray_.push_back(message);
    formatMessages({message}, false, true, false, true);
    // The formatting has put the row at the end.
    scrollViewToBottomAnimated(true);
}

// ---- Pictures -----------------------------------------------------------------------------------

void YqChatViewController::toolView(ChatToolView&, int expandFunctionType) {
    switch (expandFunctionType) {
        case ChatToolView::Album:
            pictureFromAlbum();
            break;
        case ChatToolView::Camera:
            captureFromCamera();
            break;
        case ChatToolView::Vote:
            navigationToVote();
            break;
        default:
            break;
    }
}

void YqChatViewController::pictureFromAlbum() {
    pictureSource().openLibrary();
}

void YqChatViewController::captureFromCamera() {
    pictureSource().openCamera(*this);
}

// Each picture goes out as a message of its own; more than three picks are prepared under a spinner.
PictureSource& YqChatViewController::pictureSource() {
    // The source is made on first use and kept, so album and camera share one set of options and
    // one way of sending.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.finish = CameraCapture::Finish::UprightJpeg,
                                 .busy = {.over = PictureSource::Busy::Over::View, .view = view(), .least = 4}},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    for (const auto& picture : pictures) sendImageMessage(picture);
                                }});
    }
    return *pictureSource_;
}

// The viewer gets all the chat's pictures and opens at the one tapped. The first match decides the
// page, and without a match it stays at 0. A message with no picture only closes the keyboard.
void YqChatViewController::showImageViewerWithMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    keyBoardHidden();
    auto picture = firstPictureOf(*message);
    if (!picture || imagesArray_.empty()) return;
    int64_t page = 0;
    for (size_t i = 0; i < imagesArray_.size(); ++i) {
        if (samePhoto(imagesArray_[i], *picture)) {
            page = static_cast<int64_t>(i);
            break;
        }
    }
    PhotoPagerOpener::shared()->showPhotos(imagesArray_, page);
}

void YqChatViewController::sysncToPhotoAlbum(const std::vector<std::shared_ptr<ui::Image>>& pictures) {
    // The id is copied before groupInfo is replaced by the lookup on the next line. Without a
    // group the chat's own id is used.
    const std::string groupId = groupInfo ? groupInfo->groupId : chatId;
    groupInfo = ContactModuleData::getGroupInfoByGroupId(groupId, chatType::kClassGroup, false);
    auto params = std::make_shared<UploadAlbumPhotoParams>();
    params->photos = pictures;
    // The lookup may find no group, and the upload is then asked for with a class id of 0.
    params->classId = groupInfo ? groupInfo->classId : 0;
    AlbumModuleData::requestUploadPhotos(
        params, [] {}, [](const std::string&) {}, whileShown([this](const std::string&, int64_t code) {
            showProgressHudWithFailText("同步到班级相册失败", code);
        }));
}

// ---- Voice ------------------------------------------------------------------------------------

void YqChatViewController::clipRecordingTimedOut() {
    if (!chatToolView_) return;
    auto voice = chatToolView_->voiceBtn();
    voice->setSelected(false);
    voice->setHighlighted(false);
    // The button stays off until clipRecordingFinished turns it on again, so a finger still
    // resting on it can't act between the two calls.
    voice->setUserInteractionEnabled(false);
}

void YqChatViewController::clipRecordingFinished() {
    if (chatToolView_) chatToolView_->voiceBtn()->setUserInteractionEnabled(true);
}

// A tap on the clip being played stops it. A tap on another stops the first and starts the new
// one. Each change goes through audioIsPlaying, whose observer redraws the cell.
void YqChatViewController::playAudioWithMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    auto player = YqAudioPlayer::sharedYqAudioPlayer();
    // This copy keeps the message at hand after the member is reset, for the comparison that tells
    // a stop from a switch.
    auto last = lastPlayAudioMessageInfo_;
    if (last && last->audioIsPlaying.get()) {
        last->audioIsPlaying.set(false);
        player->stop();
        lastPlayAudioMessageInfo_.reset();
        if (last == message) return;
    }
    if (message->audioIsPlaying.get()) {
        player->stop();
        lastPlayAudioMessageInfo_.reset();
        message->audioIsPlaying.set(false);
        return;
    }
    lastPlayAudioMessageInfo_ = message;
    // The player's callbacks hold the message weakly, so a clip that is still playing doesn't keep
    // it alive through them.
    std::weak_ptr<MessageInfo> weakMessage = message;
    auto ended = whileShown([this, weakMessage] {
        auto played = weakMessage.lock();
        if (played) played->audioIsPlaying.set(false);
        // The member is cleared only if it still names this clip. If a second clip has started by
        // the time the first reports its end, the second stays remembered.
        if (lastPlayAudioMessageInfo_ == played) lastPlayAudioMessageInfo_.reset();
    });
    // A failure is treated as an end: the flag goes off and the text is not shown.
    auto failed = [ended](const std::string&) { ended(); };
    // Local data is preferred to the stored clip. The flag goes on before the player is called, so
    // a callback that comes at once can still turn it off. With neither source nothing plays and
    // the flag stays off.
    if (!message->audiosCaching.empty() && message->audiosCaching.front()) {
        message->audioIsPlaying.set(true);
        player->playWithAudioData(message->audiosCaching.front()->data, ended, failed);
    } else if (!message->audios.empty() && message->audios.front()) {
        message->audioIsPlaying.set(true);
        player->playWithAudioModel(message->audios.front(), ended, failed);
    }
}

void YqChatViewController::stopPlayAudio() {
    auto last = lastPlayAudioMessageInfo_;
    // Nothing happens unless the remembered clip is still playing, so a second call in a row has
    // no effect and doesn't touch the player.
    if (!last || !last->audioIsPlaying.get()) return;
    last->audioIsPlaying.set(false);
    YqAudioPlayer::sharedYqAudioPlayer()->stop();
    lastPlayAudioMessageInfo_.reset();
}

}  // namespace quv
