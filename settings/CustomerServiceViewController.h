#pragma once
// The customer-service screen, opened by its class name through the routes
// (the school picker's link for a person's own profile). Only the titled
// screen is here; the hotline and the questions and answers come with the
// settings feature.
#include "shell/base/BaseViewController.h"

namespace quv {

class CustomerServiceViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "CustomerServiceViewController";
    static constexpr const char* kTitle = "客户服务";

    void createViews() override { setTitle(kTitle); }
};

}  // namespace quv
