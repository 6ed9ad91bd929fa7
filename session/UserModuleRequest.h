#pragma once
// The credential helpers of the user module's requests: the editions that
// send the sign-in and password texts encrypted, the encryption itself, and
// the remembered account and password that some members send again, and the
// local sign-out. The requests themselves go through data/ModuleRequest.h.
#include <string>

namespace quv::usermodule {

// The sign-in and password texts of the editions that encrypt them.
namespace settings {
constexpr const char* kCredentialTripleDESKey = "CredentialTripleDESKey";
constexpr const char* kCredentialTripleDESIV = "CredentialTripleDESIV";
}  // namespace settings

// Triple-DES (CBC) and Base64 of a credential text under the configured key.
std::string encryptCredential(const std::string& text);
// Whether the running edition sends the sign-in and password-change texts
// encrypted.
bool encryptsCredentials();

// The local sign-out (UserModuleData::logoutLocalAccount); `requested` when
// the user asked the server to sign out, which the sign-out's hooks learn.
void signOut(bool requested);

// Shows "请求失败，请重新登录" when the remembered account or password is
// missing; returns them otherwise.
bool rememberedCredentials(std::string& account, std::string& password);

}  // namespace quv::usermodule
