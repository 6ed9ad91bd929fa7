#pragma once
// A person's detail screen. Its content comes with the contacts feature.
#include <memory>

#include "shell/BaseLogicViewController.h"

namespace quv {

class PersonModel;

class PersonDetailViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "PersonDetailViewController";
    std::shared_ptr<PersonModel> person;
    void setPerson(std::shared_ptr<PersonModel> value) { person = std::move(value); }
};

}  // namespace quv
