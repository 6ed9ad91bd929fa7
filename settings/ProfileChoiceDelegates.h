#pragma once
// What the personal centre's two choice screens tell the screen that opened
// them: the relation chosen in RelationSelectViewController, the grade or
// class chosen in GradeAndClassSelectViewController (with its grade in one
// edition). Apart from the screens, so the openers include no screen header.
//
// Every operation is optional: a delegate overrides the ones it answers,
// and a chooser that reports through an operation the delegate does not
// override tells it nothing.
#include <cstdint>
#include <memory>
#include <string>

namespace quv {

class NameValueModel;

class RelationSelectViewControllerDelegate {
public:
    virtual ~RelationSelectViewControllerDelegate() = default;
    virtual void tableViewdidRelationValue(const std::string& /*relation*/) {}
};

class GradeAndClassSelectViewControllerDelegate {
public:
    virtual ~GradeAndClassSelectViewControllerDelegate() = default;
    // The type is the chooser's at the moment of the choice: 0 a grade, 1 a class.
    virtual void tableViewdidSelectType(int64_t /*type*/, const std::shared_ptr<NameValueModel>& /*value*/) {}
    virtual void tableViewdidSelectType(int64_t /*type*/, const std::shared_ptr<NameValueModel>& /*value*/,
                                        int64_t /*selectedGradeId*/) {}
};

}  // namespace quv
