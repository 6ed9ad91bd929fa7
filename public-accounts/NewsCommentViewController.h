#pragma once
// The comments of one news item "Corvale新闻": the stored comments first
// (or, without any, the server's newest ten), newest first; a pull-down asks
// the server for the newest ten again, a pull-up for the ten before the last
// row. A comment announced by "com.nerbo.quv.newsComment" is put at the top
// and the header shows the item's count. A newest page that fails with no
// comment shown shows its failure with "再试一次" in the list, which asks
// again; comments shown stay. The bar's prompt opens the composer; its
// button "原文" returns to the news page on the stack or opens one.
#include <cstdint>
#include <memory>
#include <vector>

#include "input/ChatToolHelperView.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace platform::ui {
class Label;
}

namespace quv {

class CampusNewsCmtModel;
class CampusNewsModel;

class NewsCommentViewController : public BaseViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public ChatToolsViewHelperDelegate,
                                  public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "NewsCommentViewController";
    static constexpr const char* kTitle = "Corvale新闻";
    static constexpr const char* kEmptyText = "该Corvale新闻还没有评论哦~~";
    static constexpr const char* kOriginalTitle = "原文";
    static constexpr double kHeaderHeight = 36;
    static constexpr int64_t kPageSize = 10;

    std::shared_ptr<CampusNewsModel> model;
    std::shared_ptr<QuvSwipeDeleteTableView> tableView;
    std::shared_ptr<ChatToolHelperView> chataToolHelperView;
    const std::vector<std::shared_ptr<CampusNewsCmtModel>>& dataSource() const { return dataSource_; }
    // The header's label "评论(%ld)", made on first use.
    std::shared_ptr<platform::ui::Label> commentLabel();

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void loadMessage();
    void beginHeaderAction() override;
    void beginFooterRefesh() override;
    // The bar's button "原文".
    void sendText(const std::string& text) override;
    void commentAction();

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;

private:
    void newComment(const std::shared_ptr<CampusNewsCmtModel>& comment);
    void showEmptyPrompt();
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);

    std::vector<std::shared_ptr<CampusNewsCmtModel>> dataSource_;
    std::shared_ptr<platform::ui::Label> commentLabel_;
};

}  // namespace quv
