#pragma once
// What the class picker (SelectClassesViewController) tells the screen that
// opened it: the classes the user chose, once, on confirmation, before the
// picker goes back one screen; and how a form takes the picker's choice
// over. Apart from the picker, so the features that open it include no
// screen header of the messages folder.
//
// The opener passes itself as the route's "delegate", held weakly
// (std::weak_ptr<SelectClassesViewControllerDelegate>), and the classes to
// show ticked as "selectedIdsDic" (a ClassMap).
#include <any>
#include <map>
#include <memory>
#include <string>

namespace quv {

class GroupInfo;

class SelectClassesViewControllerDelegate {
public:
    // The classes by their group id.
    using ClassMap = std::map<std::string, std::shared_ptr<GroupInfo>>;

    virtual ~SelectClassesViewControllerDelegate() = default;

    virtual void doneSelectedClassesWithAddressBooks(const ClassMap& /*classes*/, bool /*isSelectedAllClass*/) {}

    // The delegate a route value holds (weakly or not); nullptr for any other value.
    static std::shared_ptr<SelectClassesViewControllerDelegate> from(const std::any& value) {
        if (const auto* weak = std::any_cast<std::weak_ptr<SelectClassesViewControllerDelegate>>(&value))
            return weak->lock();
        if (const auto* strong = std::any_cast<std::shared_ptr<SelectClassesViewControllerDelegate>>(&value))
            return *strong;
        return nullptr;
    }
};

// The picker as the screen it answers sees it: a form the picker was opened
// for takes the choice over as its delegate and gets the ticked classes at
// once (the form's route does this before going back to the form).
class SelectClassesChoice {
public:
    virtual ~SelectClassesChoice() = default;
    virtual void handChoiceTo(const std::shared_ptr<SelectClassesViewControllerDelegate>& receiver) = 0;
};

}  // namespace quv
