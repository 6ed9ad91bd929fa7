#pragma once
// The cells of the homework screens.
//
// HomeworkNormalCell draws one homework of the homework list as a white
// card: subject icon, class, text, the first picture or a voice mark, the
// read and comment counts, the summary and "作业报告", and for a parent the
// state button ("未读", "去完成", or the icon-led "已完成", "已过期", "做不完").
// A cell is built for one homework in one state; a state change is shown by
// building the row again. Its buttons tell the delegate with the cell's
// index path.
//
// HomeworkPromptCell draws one homework message: the unread dot, the
// sender, the text and the time. HomeworkDraftCell draws one kept draft
// with its "删除" button. Cells only show and forward taps. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class HomeworkDraftRow;
class HomeworkRow;
class ImageModel;

// The resource bundle the homework pictures are named in.
inline constexpr const char* kHomeworkBundle = "Homework";

// Who a card is drawn for, and what it carries besides its text.
namespace homeworkCell {
constexpr int64_t kTeacher = 1;
constexpr int64_t kParent = 2;
constexpr int64_t kTextOnly = 1;
constexpr int64_t kWithPicture = 2;
constexpr int64_t kWithVoice = 3;
// Pictures win over a clip; neither gives the text-only card.
int64_t contentKindOf(const HomeworkRow& row);
}  // namespace homeworkCell

// Every call is optional.
class HomeworkNormalDelegate {
public:
    virtual ~HomeworkNormalDelegate() = default;
    // "作业报告".
    virtual void checkHomeworkReport(const platform::ui::IndexPath& /*indexPath*/) {}
    // "未读".
    virtual void updateHomeworkState(const platform::ui::IndexPath& /*indexPath*/) {}
    // "去完成".
    virtual void gotoFinishHomework(const platform::ui::IndexPath& /*indexPath*/) {}
};

class HomeworkNormalCell : public platform::ui::TableViewCell {
public:
    static constexpr double kCardHeight = 140;
    static constexpr const char* kReportTitle = "作业报告";

    // Kind 1 teacher, 2 parent; the state is the homework's finishStatus; the
    // content kind 1 text only, 2 with picture, 3 with voice.
    HomeworkNormalCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                       std::weak_ptr<HomeworkNormalDelegate> delegate, int64_t type, uint64_t state,
                       int64_t contentType);

    void updateHomeworkData(const HomeworkRow& row);

    void showBigImageButtonClick();
    void checkReportButtonClick();
    void unReadHomeworkAction();
    void gotoDoingHomeworkAction();

    std::shared_ptr<platform::ui::View> cardView;
    std::shared_ptr<platform::ui::ImageView> subjectImageView;
    std::shared_ptr<platform::ui::Label> classNameLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;
    // The first picture (content kind 2) or the voice icon (kind 3).
    std::shared_ptr<platform::ui::ImageView> homeworkImageView;
    std::shared_ptr<platform::ui::Label> readCountLabel;
    std::shared_ptr<platform::ui::Label> commentCountLabel;
    std::shared_ptr<platform::ui::Label> stateLabel;
    // Parents only.
    std::shared_ptr<platform::ui::Button> stateButton;
    std::shared_ptr<platform::ui::Button> reportButton;
    platform::ui::IndexPath indexPath;
    std::vector<std::shared_ptr<ImageModel>> imageArray;
    std::weak_ptr<HomeworkNormalDelegate> delegate;

    int64_t contentType() const { return contentType_; }
    int64_t cellType() const { return type_; }
    uint64_t state() const { return state_; }

private:
    void initUIWithType(int64_t type, uint64_t state, int64_t contentType);
    void styleStateButton(uint64_t state, double classRight);

    int64_t type_ = 0;
    uint64_t state_ = 0;
    int64_t contentType_ = 0;
};

class HomeworkPromptCell : public platform::ui::TableViewCell {
public:
    static constexpr double kRowHeight = 55;
    static constexpr const char* kSampleName = "王老师";
    static constexpr const char* kSampleText = "新发布了语文作业";

    HomeworkPromptCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    // YES: the red unread dot; NO: the grey one.
    void updateFlagImageView(bool unread);
    bool showsUnread() const { return unread_; }

    std::shared_ptr<platform::ui::ImageView> flagImageView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> dateLabel;

private:
    void initUI();
    bool unread_ = false;
};

class HomeworkDraftCellDelegate {
public:
    virtual ~HomeworkDraftCellDelegate() = default;
    virtual void deleteDraftHomeworkWithIndex(const platform::ui::IndexPath& indexPath) = 0;
};

class HomeworkDraftCell : public platform::ui::TableViewCell {
public:
    static constexpr double kRowHeight = 90;
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr const char* kDraftMark = "[草稿]";

    HomeworkDraftCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                      std::weak_ptr<HomeworkDraftCellDelegate> delegate);

    // Shows only this draft: a draft without classes or text shows none.
    void updateHomeworkData(const HomeworkDraftRow& draft);
    void deleteButtonAction();

    std::shared_ptr<platform::ui::ImageView> subjectImageView;
    std::shared_ptr<platform::ui::Label> classNameLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Button> deleteButton;
    platform::ui::IndexPath draftIndexPath;
    std::weak_ptr<HomeworkDraftCellDelegate> delegate;

private:
    void initUI();
};

}  // namespace quv
