#pragma once
// A mock-up of a homework check list: a grouped table of two sections (four
// and five rows) of the same sample row under the same sample header. It
// loads nothing, stores nothing and never talks to the server. Known by its
// class name "ChackHomeworkViewController". Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

// A day's band: the time on a dark tag, the subjects beside it in red.
class HomeworkHeadView : public platform::ui::View {
public:
    static constexpr const char* kSampleTime = "2014-09-14";
    static constexpr const char* kSampleSubject = "语文数学";

    explicit HomeworkHeadView(const platform::ui::Rect& frame);

    const std::string& time() const { return time_; }
    void setTime(const std::string& time);
    const std::string& subject() const { return subject_; }
    void setSubject(const std::string& subject);

    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Label> subjectLabel;
    std::shared_ptr<platform::ui::ImageView> backImageView;

private:
    void configUI();
    std::string time_;
    std::string subject_;
};

class ChackHomeworkCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kSampleText = "sadfklajsdfaskjldf";

    ChackHomeworkCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::ImageView> homewrokImageView;
    std::shared_ptr<platform::ui::Label> contentLabel;
};

class ChackHomeworkViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ChackHomeworkViewController";
    static constexpr const char* kCellIdentifier = "ChackViewCell";
    static constexpr const char* kHeaderIdentifier = "head";
    static constexpr const char* kRowPicture = "chat_icons_dili";
    static constexpr const char* kRowText = "请抄写故乡一百遍";
    static constexpr const char* kHeaderTime = "2015-09-01";
    static constexpr const char* kHeaderSubject = "历史,生物，地理";

    void viewDidLoad() override;
    void configTableView();

    std::shared_ptr<platform::ui::TableView> tableView;
    // A band made on first use that nothing shows.
    std::shared_ptr<HomeworkHeadView> homeworkHeadView();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override { return section == 0 ? 4 : 5; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 48; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 26; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;

private:
    std::shared_ptr<HomeworkHeadView> headView_;
};

}  // namespace quv
