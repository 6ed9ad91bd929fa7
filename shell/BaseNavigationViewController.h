#pragma once
// The product's navigation stack: every stack of screens the client makes
// (tabs, pages presented with their own bar) is one of these.
#include <memory>

#include "platform/ui/NavigationController.h"

namespace quv {

class BaseNavigationViewController : public platform::ui::NavigationController {
public:
    BaseNavigationViewController() = default;
    explicit BaseNavigationViewController(std::shared_ptr<platform::ui::ViewController> root)
        : NavigationController(std::move(root)) {}
};

}  // namespace quv
