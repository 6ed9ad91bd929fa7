#pragma once
// The form in which a teacher publishes a school notice ("发布公告"): the
// receiving classes from the class picker, a title of at most 25 and a text
// of at most 250 by display length (a character below 128 counts a half),
// and up to three pictures from the camera (redrawn upright and re-encoded)
// or the photo library (converted in parallel, attached in the order
// picked). "发布" checks the classes, the title and the text in that order,
// then the notice data class uploads the pictures and sends the notice;
// "发布" stays disabled meanwhile. On success the form returns to the
// school-notice list below it, which loads its first page again, or else
// goes back one screen; a failure keeps everything typed and attached.
// Over-long input is cut, never by halves of a character. Main thread only,
// except the conversion of library photos.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/PhotosGridView.h"
#include "input/BaseToolView.h"
#include "messages/SelectClassesViewControllerDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class GroupInfo;
class NbButton;
class PictureSource;
class PlaceholderTextView;
class ReqPublicAnnouncement;

class PublishSchoolNoticeViewController : public BaseViewController,
                                          public platform::ui::TextFieldDelegate,
                                          public platform::ui::TextViewDelegate,
                                          public platform::ui::ScrollViewDelegate,
                                          public ToolViewDelegate,
                                          public PhotosGridViewDelegate,
                                          public SelectClassesViewControllerDelegate {
public:
    using ImagePtr = std::shared_ptr<platform::ui::Image>;

    static constexpr const char* kClassName = "PublishSchoolNoticeViewController";
    static constexpr int64_t kTitleLimit = 25;
    static constexpr int64_t kContentLimit = 250;
    static constexpr size_t kMostPictures = 3;
    static constexpr const char* kNoClassesText = "请选择发送对象";
    static constexpr const char* kNoTitleText = "请输入公告标题";
    static constexpr const char* kNoContentText = "请输入公告内容";
    static constexpr const char* kPublishedText = "发布公告成功";
    static constexpr const char* kTooManyPicturesText = "暂时只支持发送三张图片,长按删除后再重新选择";
    static constexpr const char* kPickerScreen = "SelectClassesViewController";

    // ---- The rules (plain functions, in the order the form applies them) ----
    // The prompt of the first check the request fails (classes, title, text;
    // blank counts as empty), or none when it may be sent.
    static std::optional<std::string> problemOf(const ReqPublicAnnouncement& request);
    // The longest leading part of whole characters (a letter with its
    // accents, an emoji with its modifiers) whose display length is at most
    // the limit.
    static std::string cutToDisplayLength(const std::string& text, int64_t limit);
    // The first run of digits in the text, or none.
    static std::optional<std::string> getClassIdWithStr(const std::string& text);
    // The id a class contributes: the digits of its group id in the editions
    // that send digits only, its group id as it is in the others.
    static std::string classIdOf(const GroupInfo& group);

    // ---- Form state ----
    std::vector<std::shared_ptr<GroupInfo>> classesArray;
    // Each chosen class's id followed by ","; none until classes are chosen.
    std::optional<std::string> classesId;
    std::vector<ImagePtr> imagesArray;
    // The request, refilled at every attempt.
    const std::shared_ptr<ReqPublicAnnouncement>& reqPublicAnnouncement();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // ---- Classes ----
    void addBtnAction();
    void doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool isSelectedAllClass) override;
    // The receiver field's text for the chosen classes.
    std::string nameStringForGroupAndPersons() const;

    // ---- Title and text ----
    void textFieldDidChange(platform::ui::TextField& field);
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::text::Range range,
                                       const std::string& replacement) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void textFieldDidBeginEditing(platform::ui::TextField&) override;
    void textFieldDidEndEditing(platform::ui::TextField&) override;
    void textViewDidBeginEditing(platform::ui::TextView&) override;
    void textViewDidEndEditing(platform::ui::TextView&) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override { tapAction(); }
    void tapAction();

    // ---- Pictures ----
    void choosePicture() override;
    void gridViewDidDeleteImageIndex(PhotosGridView& grid, uint64_t index) override;
    void gridViewFrameDidChange(PhotosGridView&) override {}

    // ---- Publishing ----
    void postSchoolNoticeToServers();
    // Whether the request may be sent; otherwise shows why.
    bool isConfirmationValueQuestion(const ReqPublicAnnouncement& request);

    // ---- Views (read by tests) ----
    std::shared_ptr<platform::ui::ScrollView> noticeScrollView;
    std::shared_ptr<platform::ui::View> receiverContainer;
    std::shared_ptr<platform::ui::TextField> inputReceiverTextField;
    std::shared_ptr<platform::ui::Button> addBtn;
    std::shared_ptr<platform::ui::View> titleContainerView;
    std::shared_ptr<platform::ui::TextField> noticeTitleField;
    std::shared_ptr<platform::ui::Label> noticeTitleCountLabel;
    std::shared_ptr<PlaceholderTextView> noticeContentTextView;
    std::shared_ptr<platform::ui::Label> noticeContentCountLabel;
    std::shared_ptr<PhotosGridView> photosGridView;
    std::shared_ptr<BaseToolView> sendToolView;
    std::shared_ptr<NbButton> publishButton;

private:
    PictureSource& pictureSource();
    void attachPictures(const std::vector<ImagePtr>& pictures);
    void moveToolBar(double y, std::optional<double> scrollY);
    static void alertOverLimit(int64_t limit);

    std::shared_ptr<ReqPublicAnnouncement> request_;
    std::shared_ptr<PictureSource> pictureSource_;
};

}  // namespace quv
