#include "session/UserModuleRequest.h"

#include "data/Edition.h"
#include "data/RoadPrompts.h"
#include "platform/foundation/Bundle.h"
#include "session/UserModuleData.h"
#include "utilities/Encryption.h"

namespace quv::usermodule {

std::string encryptCredential(const std::string& text) {
    const auto& bundle = platform::Bundle::main();
    return NSStringBase64::Encrypt3DESWithText(text, bundle.settingString(settings::kCredentialTripleDESKey),
                                               bundle.settingString(settings::kCredentialTripleDESIV));
}

bool encryptsCredentials() {
    using namespace edition;
    return isOneOf({kKesmar, kTarsel, kOrvin, kPomra, kSorvik, kLunvar});
}

bool rememberedCredentials(std::string& account, std::string& password) {
    auto storedPassword = UserModuleData::getPassword();
    auto storedAccount = UserModuleData::getAccountNo();
    if (!storedPassword || storedPassword->empty() || !storedAccount || storedAccount->empty()) {
        RoadPrompts::shared()->showProgressHud(UserModuleData::kNeedSignInAgainText, false, true);
        return false;
    }
    account = *storedAccount;
    password = *storedPassword;
    return true;
}

}  // namespace quv::usermodule
