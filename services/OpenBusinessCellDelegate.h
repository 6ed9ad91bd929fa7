#pragma once
// Who answers the buttons of a service row (BusinessDetailCell).
#include <memory>

namespace quv {

class BusinessDetailModel;

class OpenBusinessCellDelegate {
public:
    virtual ~OpenBusinessCellDelegate() = default;
    // The open button of a row of a service not yet opened.
    virtual void didSelectOpenButtonWithData(const std::shared_ptr<BusinessDetailModel>& record) = 0;
    // The detail button of a row of an opened service.
    virtual void gotoDetailBusinessWithData(const std::shared_ptr<BusinessDetailModel>& record) = 0;
};

}  // namespace quv
