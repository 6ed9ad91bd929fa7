#pragma once
// One row of the class service list: a class member with "详情", or (one
// edition) a student with the parent's masked phone and the class-circle
// state on its button ("已加入", "待家长确认", "立即邀请"). The button hands
// the row's record to the delegate.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}

namespace quv {

class BusinessDetailButtonDelegate;
class BusinessListModel;
class BusinessStudentListModel;
class CellButton;
class CellImageView;

class BusinessListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "BusinessListCell";
    static constexpr double kHeight = 70;

    // Built for a list of the frame's width, with its button's action.
    static std::shared_ptr<BusinessListCell> make(const platform::ui::Rect& frame);
    explicit BusinessListCell(const platform::ui::Rect& frame);

    std::weak_ptr<BusinessDetailButtonDelegate> delegate;
    std::shared_ptr<BusinessListModel> dataItem() const { return dataItem_; }
    std::shared_ptr<BusinessStudentListModel> dataStudentItem() const { return dataStudentItem_; }

    void updateParentBusinessInfo(const std::shared_ptr<BusinessListModel>& member);
    void updateStudentBusinessInfo(const std::shared_ptr<BusinessStudentListModel>& student);
    void detailButtonAction();
    // The button's title for a student's invitation state ("" for an unknown state).
    static std::string invitationTitle(int64_t isInvitedClass);

    std::shared_ptr<CellImageView> headImageView() const { return head_; }
    std::shared_ptr<platform::ui::Label> userNameLabel() const { return name_; }
    std::shared_ptr<platform::ui::Label> phoneLabel() const { return phone_; }
    std::shared_ptr<CellButton> detailButton() const { return button_; }

private:
    void createUI(const platform::ui::Rect& frame);

    std::shared_ptr<BusinessListModel> dataItem_;
    std::shared_ptr<BusinessStudentListModel> dataStudentItem_;
    std::shared_ptr<CellImageView> head_;
    std::shared_ptr<platform::ui::Label> name_, phone_;
    std::shared_ptr<CellButton> button_;
};

}  // namespace quv
