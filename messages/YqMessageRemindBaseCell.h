#pragma once
// The reminder card of a conversation (message types 13 to 18): a notice
// that the sender published something elsewhere — an activity ("活动"), a
// shared file ("共享资料"), class news ("班级动态"), a vote ("投票"), a meal
// menu ("食谱") or new photos ("新照片(n)") — with the message's text, up to
// four thumbnails, "来自" the sender, the time and a "查看" button that asks
// the delegate to open what the card points to.
//
// The row comes from the messages feature's resource bundle "Message_2.3"
// (interfaceFileName); its layout is made here in code, as every former
// interface file is. Its height is a class operation on the message alone:
// the text's height at the width W - 40 in font 14 (at least 19), + 10 with
// a text, + 100, + the grid's height for up to four pictures in one row.
// Each layout shows or hides the text and the grid afresh, so a reused row
// keeps nothing of an earlier card. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}

namespace quv {

class CellButton;
class MessageInfo;
class PhotosGridView;
class QuvMLEmojiLabel;
class YqMessageRemindBaseCell;

class YqMessageRemindBaseCellDelegate {
public:
    virtual ~YqMessageRemindBaseCellDelegate() = default;
    virtual void routeRemindCell(YqMessageRemindBaseCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
};

class YqMessageRemindBaseCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RemindCell";
    static constexpr const char* kBundleName = "Message_2.3";
    static constexpr const char* kInterfaceFileFormat = "%@.bundle/YqMessageRemindBaseCell";
    static constexpr const char* kViewTitle = "查看";
    static constexpr double kFontSize = 14;
    static constexpr double kFixedHeight = 100;
    static constexpr size_t kMostPictures = 4;

    // The interface file's name for a resource bundle: "<bundle>.bundle/YqMessageRemindBaseCell".
    static std::string interfaceFileName(const std::string& bundleName);
    // The row of the interface file of that bundle, completed (awakeFromNib).
    static std::shared_ptr<YqMessageRemindBaseCell> loadFromInterfaceFile(const std::string& bundleName);
    // The same row, given its message.
    static std::shared_ptr<YqMessageRemindBaseCell> initWithMessageInfo(const std::shared_ptr<MessageInfo>& message,
                                                                        const std::string& reuseIdentifier);

    explicit YqMessageRemindBaseCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void awakeFromNib();
    const std::shared_ptr<MessageInfo>& messageInfo() const { return messageInfo_; }
    void setMessageInfo(const std::shared_ptr<MessageInfo>& message);
    std::weak_ptr<YqMessageRemindBaseCellDelegate> delegate;

    static double tableCellHeightForMessageInfo(const MessageInfo& message);
    // "RemindCellTextAndImage", "RemindCellText", "RemindCellImage", or "" for neither.
    static std::string cellIdentifierForMessageModel(const MessageInfo& message);
    // The kind text of a card type; nullopt outside 13 to 18.
    static std::optional<std::string> remindTextForMessage(const MessageInfo& message);

    std::shared_ptr<CellButton> backView() const { return backView_.lock(); }
    std::shared_ptr<platform::ui::Label> remindLabel() const { return remindLabel_; }
    std::shared_ptr<platform::ui::Label> sourceLabel() const { return sourceLabel_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const { return timeLabel_; }
    std::shared_ptr<CellButton> actionButton() const { return actionBtn_; }
    std::shared_ptr<QuvMLEmojiLabel> contentLabel() const { return contentLabel_; }
    std::shared_ptr<PhotosGridView> photoGridView() const { return photoGridView_; }

    void actionBtn();
    void layoutSubviews() override;

private:
    void buildInterface();

    std::shared_ptr<MessageInfo> messageInfo_;
    std::weak_ptr<CellButton> backView_;
    std::shared_ptr<platform::ui::Label> remindLabel_;
    std::shared_ptr<platform::ui::Label> sourceLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<CellButton> actionBtn_;
    std::shared_ptr<QuvMLEmojiLabel> contentLabel_;
    std::shared_ptr<PhotosGridView> photoGridView_;
};

}  // namespace quv
