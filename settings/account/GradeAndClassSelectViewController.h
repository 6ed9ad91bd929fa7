#pragma once
// The grade and class chooser: the grades of a school ("选择年级"), the
// classes of one grade ("选择班级"), or a grade and then one of its classes,
// each list asked of the server when it is shown (command 50008). The item
// the opener passed is ticked; a choice goes to the delegate and the screen
// closes, except that choosing a grade in the grade-then-class mode lists
// that grade's classes instead. Under a class list some editions show a bar
// that leads to customer service.
//
// While a grade's classes load the list is empty, so nothing left over from
// the grades can be chosen as a class; when they cannot be had, the grades
// come back with the chosen one ticked, and the failure is shown.
//
// Opened by the route "GradeAndClassSelectViewController" with "delegate"
// (the opening screen), "selectType", "schoolId", "selectRowId",
// "selectClassRowId" and "gradeId" (numbers or numeric texts). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "settings/ProfileChoiceDelegates.h"
#include "settings/account/ProfileChoiceLook.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class NameValueModel;

class GradeAndClassSelectViewController : public BaseViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "GradeAndClassSelectViewController";
    static constexpr const char* kGradeTitle = "选择年级";
    static constexpr const char* kClassTitle = "选择班级";
    static constexpr const char* kFooterTitle = "没有找到孩子所在班级？点击这里问客服吧~";
    static constexpr const char* kServicePageTitle = "留言";
    static constexpr const char* kCellIdentifier = "cellString";
    static constexpr double kRowHeight = 44;

    enum SelectType : int64_t { kChooseGrade = 0, kChooseClass = 1, kChooseGradeThenClass = 2 };

    int64_t selectType = kChooseGrade;
    // 0: the current role's school.
    int64_t schoolId = 0;
    int64_t gradeId = 0;
    // The id of the item ticked in the list on screen.
    int64_t selectRowId = 0;
    // Grade-then-class mode: the class to tick once the classes are listed.
    int64_t selectClassRowId = 0;
    std::weak_ptr<GradeAndClassSelectViewControllerDelegate> delegate;

    const std::vector<std::shared_ptr<NameValueModel>>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    // The customer-service bar; nullptr until a class list of an edition with one shows it.
    std::shared_ptr<platform::ui::View> tableFootView() const { return footer_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void initData();
    void loadServerData();

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    const ProfileChoiceLook& look() const { return ProfileChoiceLook::current(); }
    void showFooter();
    void footerTouched();
    void report(const std::shared_ptr<NameValueModel>& chosen);

    std::vector<std::shared_ptr<NameValueModel>> dataSource_;
    // Grade-then-class mode: the grades, kept while a grade's classes load.
    std::vector<std::shared_ptr<NameValueModel>> grades_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::View> footer_;
};

}  // namespace quv
