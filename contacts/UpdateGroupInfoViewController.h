#pragma once
// Renaming a discussion group ("群聊名称"): the field holds at most 11
// characters by typing, "保存" (only for a discussion group) sends the new
// name (command 10023) and, on success, renames the group object the
// detail shares and returns to the detail. A second "保存" while the rename
// is out sends nothing. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class GroupInfo;
class NbButton;

class UpdateGroupInfoViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "UpdateGroupInfoViewController";
    static constexpr const char* kTitle = "群聊名称";
    static constexpr size_t kMaxTypedLength = 11;

    std::shared_ptr<GroupInfo> groupInfo;
    void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo = std::move(group); }

    void createViews() override;
    void updateGroupName();
    // Back to the group detail in the stack, which takes the group's name as its title.
    void popViewController() override;
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;
    // The length rule: edits are taken while the text is shorter than 11
    // characters; from 11 on only deletions.
    static bool acceptsEdit(const std::string& current, const std::string& replacement);

    std::shared_ptr<platform::ui::TextField> groupNameField() const { return groupNameField_; }
    std::shared_ptr<NbButton> saveButton() const { return saveButton_; }

private:
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::TextField> groupNameField_;
    std::shared_ptr<NbButton> saveButton_;
    bool renaming_ = false;
};

}  // namespace quv
