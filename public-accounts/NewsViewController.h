#pragma once
// The campus news: ten items at a time, newest first, as cards; a pull-down
// asks for as many newest items as are shown and replaces them, a pull-up
// asks for the ten before the last card. A card opens the news page, its
// count the comment list. The list raises a card's count once for each
// "com.nerbo.quv.newsComment" of its item; the news page and the comment
// list share the item object and show the raised count. Opening the list
// marks the news messages read. A load that fails with no card shown shows
// its failure with "再试一次" in the list, which asks for the first page
// again; cards shown stay. Opened by name without values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "public-accounts/NewsTableViewCellDelegate.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

class CampusNewsModel;

class NewsViewController : public BaseViewController,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate,
                           public NewsTableViewCellDelegate,
                           public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "NewsViewController";
    static constexpr const char* kEmptyText = "还没有Corvale新闻哦~~";
    static constexpr int64_t kPageSize = 10;

    // "%@新闻" with the edition's brand word.
    static std::string newsTitle();

    const std::vector<std::shared_ptr<CampusNewsModel>>& msgArray() const { return msgArray_; }
    std::shared_ptr<QuvSwipeDeleteTableView> tableView;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void loadMessage();
    void loadDataShowHud(bool showHud, bool loadNewData);
    void beginHeaderAction() override;
    void beginFooterRefesh() override;
    void checkDetailWith(const std::shared_ptr<CampusNewsModel>& news) override;
    void commentBtnWith(const std::shared_ptr<CampusNewsModel>& news) override;
    void navigationToNewsDetail(const std::shared_ptr<CampusNewsModel>& news);

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(msgArray_.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void newComment(int64_t newsId);
    void showFailure(const std::string& text, int64_t code);
    void endControls();

    std::vector<std::shared_ptr<CampusNewsModel>> msgArray_;
};

}  // namespace quv
