#pragma once
// The list of school notices that every role reads, titled by its opener or
// by "notifyTitle" of the "Notice" texts ("校园公告"). It holds the pages of
// the server in memory only, ten notices a page, newest first: the first
// page on opening and on a pull-down, older pages on a pull-up until one
// comes back empty; an empty first page shows "暂无公告" on white. Opening it
// marks every stored message of send type 11 read. A teacher gets the
// publish button (after the app-lock PIN when the lock is on); anyone may
// delete their own notices after "确定删除吗", each deletion removing the
// row of the notice it was sent for. A tap on a notice's receivers shows
// them in the tip box. In "QuvLunvar" a notice's file is shown in its box:
// a file complete on the device opens in the document preview, and the
// document screen it otherwise asks for ("FileInfoViewController") is not
// part of the system, so nothing opens. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "notifications/SchoolNoticeCell.h"
#include "platform/devices/DocumentInteractionController.h"
#include "platform/ui/TableView.h"

namespace quv {

class AnnouncementModel;
class PullParams;

class SchoolNoticeViewController : public BaseTableViewLogicViewController,
                                   public SchoolNoticeCellDelegate,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::DocumentInteractionControllerDelegate {
public:
    static constexpr const char* kClassName = "SchoolNoticeViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr const char* kEmptyText = "暂无公告";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr const char* kDeleteQuestion = "确定删除吗";
    static constexpr const char* kDocumentScreen = "FileInfoViewController";

    // The notices shown, one row each, in the server's order.
    std::vector<std::shared_ptr<AnnouncementModel>> dataSource;
    // The notice whose deletion waits for the user's answer or for the server.
    std::shared_ptr<AnnouncementModel> deleteAnnouncementMode;
    // The paging request: size 10, the first page to start with.
    const std::shared_ptr<PullParams>& pullParams();
    // The preview of the file opened last.
    std::shared_ptr<platform::DocumentInteractionController> documentInteractionController;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    // The first page (the pull-down's action; the publishing form asks for it after a publish).
    void getNewSchoolNoticeList();
    // The page older than the last notice shown (the pull-up's action).
    void getOldSchoolNoticeList();
    void requestSchoolNoticeList();

    // Asks "确定删除吗" for the notice; "确定" sends its deletion.
    void deleteSchoolNoticeWithAnnouncementId(const Notice& notice) override;
    void requestDeleteSchoolNoticeWithAnnouncementId(int64_t announcementId);
    // Removes the row of a deleted notice (matched by its id) and, in
    // "QuvLunvar", the downloaded copy of its file.
    void removeCellWithAnnouncementModel(const Notice& notice);
    void showClassInfoDetailsViewWithAnnouncementModel(const Notice& notice) override;
    void reloadCellWith(const Notice& notice) override;

    std::shared_ptr<platform::ui::ViewController> documentInteractionControllerViewControllerForPreview(
        platform::DocumentInteractionController& controller) override;

    // ---- Table ----
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    // Whether the notice shows its file: a notice with one, where the look shows files.
    static bool showsFile(const AnnouncementModel& notice);

private:
    void sendDeletion(const Notice& notice);
    void openPublishForm();
    void showEmptyPrompt(bool empty);
    std::optional<size_t> rowOf(const Notice& notice) const;

    std::shared_ptr<PullParams> pullParams_;
};

}  // namespace quv
