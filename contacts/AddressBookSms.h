#pragma once
// The SMS of the address books' invitations: the system composer with the
// invitation text, and what the person is told when it closes. Main thread.
#include <memory>
#include <string>

#include "platform/devices/MessageComposer.h"

namespace platform::ui {
class ViewController;
}

namespace quv {
class ProgressHudSlot;
}

namespace quv::address_book_sms {

// Presents the composer over `from` with the body for the phone; on a device
// that cannot send texts, says so instead.
void compose(platform::ui::ViewController& from, const std::shared_ptr<platform::MessageComposeDelegate>& delegate,
             const std::string& body, const std::string& phone);

// Closes the composer and says how the sending ended, as a prompt of the
// address book that presented it.
void finished(ProgressHudSlot& prompts, platform::MessageComposeViewController& composer,
              platform::MessageComposeResult result);

}  // namespace quv::address_book_sms
