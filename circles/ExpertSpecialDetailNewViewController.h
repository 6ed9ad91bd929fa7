#pragma once
// Expert topics: ExpertCommentCell, the row of one comment on an expert
// topic (the writer's round avatar and name, the text with faces, the reply
// counts of parents and teachers, "说说" and, on the role's own comment,
// delete), and ExpertSpecialDetailNewViewController, which holds one topic
// opened from a page link of the in-app browser. The topic screen shows
// nothing of the topic yet: it keeps the topic, its circle and its id
// behind the base screen's bar, and no screen creates the cell. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CellButton;
class ChatToolHelperView;
class JXQCommentRow;
class JXQItemInfo;
class JXQProTopicModel;
class PullShareCommentParams;
class QuvMLEmojiLabel;
class QuvPageSelectView;

class ExpertCommentCell : public platform::ui::TableViewCell {
public:
    using ButtonBlock = std::function<void(platform::ui::Button& button)>;
    static constexpr const char* kSayTitle = "说说";
    static constexpr const char* kDeleteTitle = "删除";

    // Count-title type 1: "家长" and "老师"; any other: "全部" and "专家", the
    // first count then taking in the second (type 2).
    ExpertCommentCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                      uint64_t commentCountTitleType = 1);

    uint64_t commentCountTitleTyep() const { return commentCountTitleTyep_; }
    const std::shared_ptr<JXQCommentRow>& jxqCommentRow() const { return jxqCommentRow_; }
    void setJxqCommentRow(const std::shared_ptr<JXQCommentRow>& comment);
    ButtonBlock sendCommentBlock;
    ButtonBlock deleteCommentBlock;

    std::shared_ptr<platform::ui::ImageView> headerImage;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<QuvMLEmojiLabel> commentContentLabel;
    std::shared_ptr<platform::ui::Label> parentLabel;
    std::shared_ptr<platform::ui::Label> teacherLabel;
    std::shared_ptr<platform::ui::Button> parentCommentCount;
    std::shared_ptr<platform::ui::Button> teacherCommentCount;
    std::shared_ptr<CellButton> sayBtn;
    std::shared_ptr<CellButton> deleteBtn;

    // The text's height at the screen width less 20, plus 95.
    static double getCellHeightWithJXQCommentModel(const std::shared_ptr<JXQCommentRow>& comment);

    void sendComment(platform::ui::Button& button);
    void deleteCommentAction(platform::ui::Button& button);
    void layoutSubviews() override;

private:
    void setupContent();
    void creatConstraints();

    uint64_t commentCountTitleTyep_;
    std::shared_ptr<JXQCommentRow> jxqCommentRow_;
};

class ExpertSpecialDetailNewViewController : public BaseTableViewLogicViewController {
public:
    static constexpr const char* kClassName = "ExpertSpecialDetailNewViewController";

    std::shared_ptr<JXQProTopicModel> proTopicModel;
    int64_t circleId = 0;
    int64_t shareId = 0;

    // Kept for a fuller topic screen; nothing sets or reads them yet.
    std::shared_ptr<ChatToolHelperView> chataToolHelperView;
    std::shared_ptr<JXQItemInfo> itemInfo;
    std::shared_ptr<JXQCommentRow> jXQCommentRow;
    std::string tag;
    int64_t commentId = 0;
    int64_t currentIndex = 0;
    int64_t currentReplyCellIndex = 0;
    std::vector<std::shared_ptr<JXQCommentRow>> currentDataSources, expertDataSources, updatedDataSources,
        hotDataSources;
    std::shared_ptr<QuvPageSelectView> pageSelectView;
    std::shared_ptr<platform::ui::View> webView;
    double webViewHeight = 0;
    std::shared_ptr<PullShareCommentParams> pullShareCommentParams;
    std::optional<platform::Date> earlyDate;
    std::shared_ptr<platform::ui::View> detailsHeandView;
};

}  // namespace quv
