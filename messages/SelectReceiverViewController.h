#pragma once
// The first step of choosing a notification's receivers ("选择接收对象"):
// three kinds in two sections ("家长": "发给全班" and "发给个人"; "老师":
// "发给老师"). Whole classes open the class picker, the others the
// address-book picker for parents or teachers; a kind other than the
// form's current one first asks whether to drop that choice. The screen
// hands nothing back itself: the pickers return their choice to the form.
// Opened by the route "SelectReceiverViewController" ("contactType",
// "personModelArray", "groupArray", "classInfoArray", "conteactSendType").
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class GroupInfo;
class PersonModel;

// A kind of receivers by its title (unused by the screen, kept for openers).
class SelectReceiverModel {
public:
    std::string titleName;
    int64_t type = 0;
};

class SelectReceiverViewController : public BaseViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SelectReceiverViewController";
    static constexpr const char* kTitle = "选择接收对象";
    static constexpr const char* kDropQuestion = "是否放弃上一次选择的对象";
    static constexpr const char* kNoClassText = "您需要设置所属班级才能使用此功能！";
    static constexpr const char* kCellIdentifier = "SelectReceiverCell";
    // The kinds: 0 none, 2 teachers, 3 single parents, 7 whole classes.
    static constexpr int64_t kTeachers = 2;
    static constexpr int64_t kParents = 3;
    static constexpr int64_t kClasses = 7;
    static constexpr double kRowHeight = 44;

    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;

    // ---- Inputs: the form's current choice ----
    int64_t contactType = 0;
    PersonList parentsModelArray;
    GroupList groupArray;
    GroupList classInfoArray;
    int64_t conteactSendType = 0;
    uint64_t transferOfControlType = 0;

    struct Row {
        std::string keyTitle;
        int64_t keyContacType = 0;
    };
    // The rows of the two sections.
    static const std::vector<std::vector<Row>>& rows();
    static const std::vector<std::string>& sectionTitles();

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    bool isChooseWhetherOrNotTheSameWithContactType(int64_t kind) const;
    void chooseWhetherOrNotTheSameWithContactType(int64_t kind);
    void navPushToViewController(int64_t kind);

    std::shared_ptr<platform::ui::TableView> table() const { return table_; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kRowHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
