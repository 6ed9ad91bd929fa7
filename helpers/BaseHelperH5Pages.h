#pragma once
// The local pages: the HTML5 pages in the resources by type: 0 homework, 1
// online customer service, 2 class notices, 3 school notices, 4 attendance
// (the teachers' page for a teacher, the students' for anybody else), 5
// class album. The page screen is made by its class name; with the push flag
// it goes on the opening screen's navigation stack, else it is presented in a
// stack of its own (the product's navigation stack, made by its class name
// as the page screen is). A type without a page screen or without its "index.html"
// shows the alert kComingSoonText instead.
#include <cstdint>
#include <memory>

namespace platform::ui {
class ViewController;
}  // namespace platform::ui

namespace quv {

struct BaseHelperH5Pages {
    static constexpr const char* kComingSoonText = "敬请期待";
    static constexpr const char* kNavigationStackName = "BaseNavigationViewController";
    static void pushH5TempPage(int64_t type, const std::shared_ptr<platform::ui::ViewController>& viewController,
                               bool isPush = true);
};

}  // namespace quv
