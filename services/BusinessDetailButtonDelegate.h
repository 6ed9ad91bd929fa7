#pragma once
// Who answers the button of a row of the class service list (BusinessListCell).
#include <memory>

namespace quv {

class BusinessListModel;
class BusinessStudentListModel;

class BusinessDetailButtonDelegate {
public:
    virtual ~BusinessDetailButtonDelegate() = default;
    // A class member's "详情".
    virtual void didSelectDetailButtonWithData(const std::shared_ptr<BusinessListModel>& member) = 0;
    // A student's invitation button.
    virtual void didSelectStudentDetailButtonWithData(const std::shared_ptr<BusinessStudentListModel>& student) = 0;
};

}  // namespace quv
