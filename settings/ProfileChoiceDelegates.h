#pragma once
// What the personal centre's two choice screens tell the screen that opened
// them: the relation chosen in RelationSelectViewController, the class
// chosen in GradeAndClassSelectViewController (with its grade in one
// edition). Apart from the screens, so the openers include no screen header.
#include <cstdint>
#include <memory>
#include <string>

namespace quv {

class NameValueModel;

class RelationSelectViewControllerDelegate {
public:
    virtual ~RelationSelectViewControllerDelegate() = default;
    virtual void tableViewdidRelationValue(const std::string& relation) = 0;
};

class GradeAndClassSelectViewControllerDelegate {
public:
    virtual ~GradeAndClassSelectViewControllerDelegate() = default;
    virtual void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value) = 0;
    virtual void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value,
                                        int64_t selectedGradeId) = 0;
};

}  // namespace quv
