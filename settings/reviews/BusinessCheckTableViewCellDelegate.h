#pragma once
// What a row of the service review tells its screen: the user confirmed the
// approval of the row's application.
#include <memory>

namespace quv {

class BusinessCheckTableViewCell;
class ServiceCheck4UserModel;

class BusinessCheckTableViewCellDelegate {
public:
    virtual ~BusinessCheckTableViewCellDelegate() = default;
    virtual void checkCell(BusinessCheckTableViewCell& cell, const std::shared_ptr<ServiceCheck4UserModel>& model) = 0;
};

}  // namespace quv
