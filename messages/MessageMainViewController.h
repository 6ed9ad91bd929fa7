#pragma once
// The messages tab's root screen. Its rows come with the messages feature;
// for now it carries the edition's address-book item on the right of the
// bar, which opens the address-book tab behind the login gate and the
// level check of the desk functions.
#include "shell/TabRootViewController.h"

namespace quv {

class MessageMainViewController : public TabRootViewController {
public:
    static constexpr const char* kClassName = "MessageMainViewController";
    static constexpr const char* kAddressBookTitle = "通讯录";

    void createViews() override;
    // Pushes the address-book tab (not as the conversation list's).
    void openAddressBook();
};

}  // namespace quv
