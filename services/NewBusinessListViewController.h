#pragma once
// The service list, opened by its route; it shows the route's "title". The list comes with the services feature.
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class NewBusinessListViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "NewBusinessListViewController";
};

}  // namespace quv
