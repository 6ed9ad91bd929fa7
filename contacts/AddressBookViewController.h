#pragma once
// The contact picker. Its list comes with the contacts feature.
// Opened by the route "RouterForAddressBookViewController".
#include <any>
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class AddressBookViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "AddressBookViewController";
    bool isEdit = false;
    // The picker's delegate as given (held weakly by the feature's type).
    std::any delegate;
    bool isFilterSmsUser = false;
    // Held as given until the feature's own type exists.
    std::any personsArray;
    // Held as given until the feature's own type exists.
    std::any groupsArray;
    int64_t contactType = 0;
};

}  // namespace quv
