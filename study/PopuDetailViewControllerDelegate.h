#pragma once
// What the round-button picker tells its owner.
#include <memory>

namespace quv {

class SubjectModel;

class PopuDetailViewControllerDelegate {
public:
    virtual ~PopuDetailViewControllerDelegate() = default;
    // The item whose button was tapped.
    virtual void popviewDidSelectItem(const std::shared_ptr<SubjectModel>& /*item*/) {}
};

}  // namespace quv
