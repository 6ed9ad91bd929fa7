#pragma once
// The rows of the school-notice list. SchoolNoticeCell draws one notice as a
// white card: the title, "发布：我自己" or "发布：%@老师" with the time, the
// text, one picture (from the picture cache; a picture still to come is
// fetched and then the row is reloaded) or a row of up to three, the
// receiving classes ("接收: %@", a tap asks for the tip box) and, on the
// role's own notices, "删除". A long press offers "复制" (the notice's text
// to the pasteboard) and "取消". SchoolNoticeWithFileCell adds the box of
// the notice's file: its icon, name, size ("%lldK") and either "在线预览" and
// "下载" or, once the file is complete on the device, "打开文件".
//
// Each class gives its row height from the notice alone, with the
// measurements of its layout. Cells send no requests: they report to their
// delegate (held weakly) and, for files, through two blocks. The local path
// of a file always comes from the download helper, never from the server's
// values. Make cells with make() (their actions hold the cell weakly).
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MenuController.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageLoad;
}
namespace platform::ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AnnouncementModel;
class NotificationFileModel;

// Every operation is optional.
class SchoolNoticeCellDelegate {
public:
    using Notice = std::shared_ptr<AnnouncementModel>;
    virtual ~SchoolNoticeCellDelegate() = default;
    // The single picture of the notice has come into the picture cache.
    virtual void reloadCellWith(const Notice& /*notice*/) {}
    // "删除" was touched.
    virtual void deleteSchoolNoticeWithAnnouncementId(const Notice& /*notice*/) {}
    // The receivers line was tapped.
    virtual void showClassInfoDetailsViewWithAnnouncementModel(const Notice& /*notice*/) {}
};

class SchoolNoticeCell : public platform::ui::TableViewCell, public platform::ui::MenuActionTarget {
public:
    using Notice = std::shared_ptr<AnnouncementModel>;
    using ImageViewPtr = std::shared_ptr<platform::ui::ImageView>;
    using LabelPtr = std::shared_ptr<platform::ui::Label>;

    static constexpr const char* kReuseIdentifier = "SchoolNoticeCellString";
    static constexpr int64_t kCardTag = 1001;
    static constexpr int64_t kPictureTag = 2000;
    static constexpr size_t kGridPictures = 9;
    static constexpr const char* kCopyAction = "copyItemClicked:";
    static constexpr const char* kCancelAction = "resendItemClicked:";
    static constexpr const char* kOwnPublisher = "我自己";

    static std::shared_ptr<SchoolNoticeCell> make(const std::string& reuseIdentifier = kReuseIdentifier);
    SchoolNoticeCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::weak_ptr<SchoolNoticeCellDelegate> delegate;
    const Notice& announcementModel() const { return announcementModel_; }

    // Fills the cell for the notice and lays it out.
    virtual void updateAnnouncementModel(const Notice& notice);
    // The row height of the notice.
    static double getSchoolNoticeCellHeightWithNoticeInfoModel(const AnnouncementModel& notice);

    // ---- Actions ----
    void showImage(platform::ui::GestureRecognizer& tap);
    void showClassDetailsView();
    void deleteSchoolNotice();
    void longTap(platform::ui::GestureRecognizer& press);
    void copyItemClicked();
    void resendItemClicked();
    void HideResendItemClicked();

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override;
    void performMenuAction(const std::string& action) override;

    // ---- Views ----
    std::shared_ptr<platform::ui::View> noticeBgView;
    LabelPtr noticeTitleLabel;
    LabelPtr sendNoticeNameLabel;
    LabelPtr senderNoticeTimeLabel;
    ImageViewPtr lineView;
    LabelPtr noticeContentLabel;
    ImageViewPtr noticeContentImageView;
    std::shared_ptr<platform::ui::View> smallImageContainer;
    std::vector<ImageViewPtr> smallImages;
    LabelPtr senderReceiversLabel;
    std::shared_ptr<platform::ui::Button> deleteButton;

protected:
    // Wires the actions once the cell is owned; a subclass adds its own after the base's.
    virtual void wireActions();
    // The bottom of the text plus 5, where the pictures start (in the card).
    double picturesTop() const { return picturesTop_; }

    Notice announcementModel_;

private:
    void showSinglePicture(const std::string& url);

    double picturesTop_ = 0;
};

class SchoolNoticeWithFileCell : public SchoolNoticeCell {
public:
    using OpenFileBlock = std::function<void(const std::filesystem::path& localPath)>;
    using PreviewOrDownloadFileBlock = std::function<void(const std::shared_ptr<NotificationFileModel>& file)>;

    static constexpr const char* kReuseIdentifier = "SchoolNoticeWithFileCellString";

    static std::shared_ptr<SchoolNoticeWithFileCell> make(const std::string& reuseIdentifier = kReuseIdentifier);
    SchoolNoticeWithFileCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    void updateAnnouncementModel(const Notice& notice) override;
    static double getSchoolNoticeCellHeightWithNoticeInfoModel(const AnnouncementModel& notice);

    // Shows "打开文件" when the file is complete on the device, else "在线预览" and "下载".
    void downloadedFile();
    void previewButtonTouch();
    void downloadButtonTouch();
    void openFileButtonTouch();

    Notice model;
    std::shared_ptr<NotificationFileModel> fileModel;
    OpenFileBlock openFileBlock;
    PreviewOrDownloadFileBlock previewOrDownloadFileBlock;
    double contentViewY = 0;

    std::shared_ptr<platform::ui::View> fileContentView;
    ImageViewPtr fileIcon;
    LabelPtr fileTitleLabel;
    LabelPtr fileSizeLabel;
    std::shared_ptr<platform::ui::Button> previewButton;
    std::shared_ptr<platform::ui::Button> downloadButton;
    std::shared_ptr<platform::ui::Button> openFileButton;

protected:
    void wireActions() override;
};

}  // namespace quv
