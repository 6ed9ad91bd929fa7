#pragma once
// Two small views of the homework detail's family.
//
// NotFinishFeedbackCell is one row of the parents' reasons for not finishing
// a homework: the parent's name and "原因:" with the reason, wrapped within
// the row; its height comes from the reason alone (at least 25), so a list
// sizes its rows before it makes them.
//
// TopHomeworkDetailedInfoView is a stand-alone top block of a homework
// detail (a fixed placeholder text, an empty picture grid, a clip view and,
// for parents, "做完了" and "做不完" told to its delegate). The detail screen
// builds its own top block; nothing else creates this one. Main thread.
#include <memory>
#include <string>

#include "images/PhotosGridView.h"
#include "views/base/BaseTableViewCell.h"
#include "views/base/BaseView.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class HomeworkRow;
class HomeworkUndoComment;
class RecordCustomView;

class NotFinishFeedbackCell : public BaseTableViewCell {
public:
    static constexpr const char* kIdentifier = "NotFinishFeedbackCell";
    static constexpr const char* kReasonFormat = "原因:";
    static constexpr double kFontSize = 12;
    static constexpr double kMinimumHeight = 25;

    NotFinishFeedbackCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<HomeworkUndoComment> homeworkUndoComment() const { return comment_; }
    void setHomeworkUndoComment(std::shared_ptr<HomeworkUndoComment> comment);
    // The row's height: the reason's measured height plus 10, at least 25.
    static double getNotFinishFeedbackCellHeightAt(const HomeworkUndoComment& comment);
    // "原因:" followed by the reason.
    static std::string reasonText(const HomeworkUndoComment& comment);

    std::shared_ptr<platform::ui::Label> feedbackUserName;
    std::shared_ptr<platform::ui::Label> feedbackReasonContent;

private:
    void initUI();
    std::shared_ptr<HomeworkUndoComment> comment_;
};

class TopHomeworkDetailedInfoView;

// Every call is optional.
class TopHomeworkDetailedInfoViewDelegate {
public:
    virtual ~TopHomeworkDetailedInfoViewDelegate() = default;
    // The tapped button (tag 0 "做完了", tag 1 "做不完") and the homework.
    virtual void topHomeworkDetailedInfoView(TopHomeworkDetailedInfoView&, platform::ui::Button& /*button*/,
                                             const std::shared_ptr<HomeworkRow>& /*withInfo*/) {}
};

class TopHomeworkDetailedInfoView : public BaseView, public PhotosGridViewDelegate {
public:
    static constexpr const char* kFinishTitle = "做完了";
    static constexpr const char* kNotFinishTitle = "做不完";

    explicit TopHomeworkDetailedInfoView(const platform::ui::Rect& frame) : BaseView(frame) {}

    // Builds the content (the creator calls it once).
    void initUI();
    std::shared_ptr<HomeworkRow> homeworkRow() const { return row_; }
    // Keeps the row; the block shows its placeholder whatever the row.
    void setHomeworkRow(std::shared_ptr<HomeworkRow> row);
    void topHomeworkDetailedInfoByDataSource() {}
    // The placeholder text's height + 80 + 30, plus 70 for a parent, plus 20.
    static double getTopHomeworkDetailedInfoViewHeightAt();
    static std::string placeholderText();

    void finishHomeworkButtonAction(platform::ui::Button& button);
    void notfinishHomeworkButtonAction(platform::ui::Button& button);

    std::weak_ptr<TopHomeworkDetailedInfoViewDelegate> delegate;
    std::shared_ptr<platform::ui::View> contentView() const { return content_; }
    std::shared_ptr<platform::ui::Button> finishButton() const { return finish_; }
    std::shared_ptr<platform::ui::Button> notFinishButton() const { return notFinish_; }

private:
    void tell(platform::ui::Button& button);
    std::shared_ptr<HomeworkRow> row_;
    std::shared_ptr<platform::ui::View> content_;
    std::shared_ptr<platform::ui::Label> text_;
    std::shared_ptr<PhotosGridView> grid_;
    std::shared_ptr<RecordCustomView> clip_;
    std::shared_ptr<platform::ui::Button> finish_, notFinish_;
};

}  // namespace quv
