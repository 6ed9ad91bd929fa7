#pragma once
// A teacher's classes in a column on the left and, for the chosen class,
// its members on the right: in most editions the members with their
// service counts and "详情", which opens the family's service list (the
// teacher opens services on the family's behalf there); in one edition
// the students with their parents' class-circle state, an invitation for a
// parent not yet invited, and a banner above the lists that opens the
// add-student screen. The classes come from the role's database; the
// edition's differences are its look (BusinessListLook). The members of
// the chosen class are read again on every notice that a service's state
// may have changed (session/ServiceStateNotice.h), so their counts follow
// an opening made for a family in the list it opened.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableView.h"
#include "services/BusinessDetailButtonDelegate.h"
#include "services/BusinessListLook.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
}

namespace quv {

class BusinessListModel;
class BusinessStudentListModel;
class ClassModel;

class BusinessListViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public BusinessDetailButtonDelegate {
public:
    static constexpr const char* kClassName = "BusinessListViewController";
    static constexpr int64_t kClassColumnTag = 101;
    static constexpr int64_t kMemberListTag = 102;
    static constexpr const char* kEmptyNewIcon = "empty/km_empty_bussess";
    static constexpr const char* kNoMembersText = "没有班级数据，\n请稍后再试~";
    static constexpr const char* kBannerPicture = "add_Student_bg";
    static constexpr const char* kInviteTitle = "立即邀请加入班圈";

    std::vector<std::shared_ptr<ClassModel>> classList;
    int64_t currentClassIndex = 0;
    std::optional<platform::ui::IndexPath> currentIndexPath;
    std::shared_ptr<BusinessStudentListModel> selectedParents;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void cerateUI();
    void sendRequestClassData(int64_t index);
    void classNameButtonClick(platform::ui::Control& button);
    void addStudentInfoAtIndexPath();
    void sendRequestInviteParents();

    void didSelectDetailButtonWithData(const std::shared_ptr<BusinessListModel>& member) override;
    void didSelectStudentDetailButtonWithData(const std::shared_ptr<BusinessStudentListModel>& student) override;

    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

    const BusinessListLook& look() const { return BusinessListLook::current(); }
    // The rows of the current class: members, or students as the reply gave them.
    size_t rowCount() const;
    std::shared_ptr<BusinessListModel> memberAt(size_t row) const;
    std::shared_ptr<BusinessStudentListModel> studentAt(size_t row) const;
    // A class name's row height in the column of this width (at least 50).
    static double classRowHeight(const std::string& name, double columnWidth);

    std::shared_ptr<platform::ui::TableView> leftTableView() const { return leftTable_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return mainTable_; }
    std::shared_ptr<platform::ui::ImageView> addStuImageView() const { return banner_; }

private:
    int64_t currentRow() const { return currentIndexPath ? currentIndexPath->row : 0; }
    void receivedRows();
    void failedClass(int64_t index, const std::string& text, int64_t code);

    std::shared_ptr<platform::ui::TableView> leftTable_, mainTable_;
    std::shared_ptr<platform::ui::ImageView> banner_;
    std::vector<std::shared_ptr<BusinessListModel>> members_;
    // One entry per student of the reply, nullptr for one that did not read.
    std::vector<std::shared_ptr<BusinessStudentListModel>> students_;
};

}  // namespace quv
