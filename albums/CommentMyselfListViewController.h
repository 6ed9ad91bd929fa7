#pragma once
// The interactions on the user's photos in one class album: the comments on
// them (list type 1, "评论我的") or the likes of them (type 2, "赞我的"), 20 a
// page, newest first ("%@(%lu)" with the rows loaded once a page came). A
// tap opens that one photo alone in the photo viewer, as the user's own.
// The newest page comes at every appearance, on pull-down and on retry;
// older pages on pull-up. A page is merged by the request it answers and
// never repeats an interaction already shown. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class MyInterationParams;
class PhotoMyInteractionModel;

class CommentMyselfListViewController : public BaseTableViewLogicViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CommentMyselfListViewController";
    static constexpr int64_t kPageSize = 20;
    static constexpr const char* kLoadingText = "正在努力加载…";
    static constexpr const char* kWaitingText = "努力加载中～";
    static constexpr const char* kEmptyText = "暂无评论";

    explicit CommentMyselfListViewController(int64_t tableType = 1);

    int64_t commentType = 1;
    std::string commentTitleString;
    int64_t requestClassId = 0;

    const std::vector<std::shared_ptr<PhotoMyInteractionModel>>& commentDataSource() const { return rows_; }
    int64_t pageCount() const { return pageCount_; }
    std::shared_ptr<MyInterationParams> requestMyInterationParams();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void loadNewest();
    void loadOlder();
    void requestCommentMyselfData();
    void updateTitleStringCount();
    void tryAgain();

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void showDataPrompt(const std::string& text);

    std::vector<std::shared_ptr<PhotoMyInteractionModel>> rows_;
    std::shared_ptr<MyInterationParams> params_;
    int64_t pageCount_ = 0;
};

}  // namespace quv
