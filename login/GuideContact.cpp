// The teacher-call contact that leaving a guide puts into the device's address book.
#include "login/GuideSupport.h"

#include <mutex>
#include <string>

#include "helpers/AddressBookHelper.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"

namespace quv::guide {

namespace {

// Leaving two guides close together must not let two steps both find no
// contact and both add one.
std::mutex& contactStepMutex() {
    static std::mutex m;
    return m;
}

// The step's prompt: the step runs after its guide has gone.
ProgressHudSlot& contactStepPrompts() {
    static auto* prompts = new ProgressHudSlot();
    return *prompts;
}

std::string withBrandWord(const std::string& format) {
    std::string text = format;
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, AlertHelperView::brandTitle());
    return text;
}

}  // namespace

std::string teacherCallNumber() {
    return platform::Bundle::main().settingString(kTeacherCallNumberSetting);
}

std::string teacherCallContactName() {
    return withBrandWord(kTeacherCallNameFormat);
}

std::string teacherCallContactLabel() {
    return withBrandWord(kTeacherCallLabelFormat);
}

void refreshTeacherCallContact() {
    const std::string number = teacherCallNumber();
    if (number.empty()) {
        platform::console::log("guide: no teacher-call number configured, address book left alone");
        return;
    }
    const std::string name = teacherCallContactName();
    const std::string label = teacherCallContactLabel();
    platform::dispatch::global().async([number, name, label] {
        std::lock_guard<std::mutex> lock(contactStepMutex());
        AddressBookHelper::shareInstance()->unauthorizedCallback = [] {
            platform::dispatch::main().async(
                [] { contactStepPrompts().showProgressHudWithText(kAddressBookPrivacyPrompt); });
        };
        if (AddressBookHelper::existPhone(number) == AddressBookHelper::kPhoneFound) {
            AddressBookHelper::removeContactPhotoNum(number);
        }
        if (AddressBookHelper::existPhone(number) == AddressBookHelper::kPhoneNotFound) {
            AddressBookHelper::addContactName(name, number, label);
        }
    });
}

}  // namespace quv::guide
