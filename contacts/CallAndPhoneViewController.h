#pragma once
// The multi-party call-back picker (the least of it): the person set first
// is chosen; the confirm button ("确定" on the right of the bar) starts the
// call-back to the chosen persons through the logic screen.
#include <memory>
#include <vector>

#include "shell/BaseLogicViewController.h"

namespace quv {

class PersonModel;

class CallAndPhoneViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "CallAndPhoneViewController";
    static constexpr const char* kConfirmTitle = "确定";

    void setFirstModel(std::shared_ptr<PersonModel> person);
    std::shared_ptr<PersonModel> firstModel() const { return firstModel_; }
    const std::vector<std::shared_ptr<PersonModel>>& chosenPersons() const { return chosen_; }

    void createViews() override;
    void confirm();

private:
    std::shared_ptr<PersonModel> firstModel_;
    std::vector<std::shared_ptr<PersonModel>> chosen_;
};

}  // namespace quv
