#pragma once
// What an ordered-service row asks of its screen: "退订" on its record.
#include <memory>

namespace quv {

class ProjectModel;

class OrderBusinessDelegate {
public:
    virtual ~OrderBusinessDelegate() = default;
    virtual void cancelBusinessWithCode(const std::shared_ptr<ProjectModel>& record) = 0;
};

}  // namespace quv
