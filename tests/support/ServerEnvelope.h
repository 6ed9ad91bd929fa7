#pragma once
// The reply envelope as the real back end puts it on the wire, for the
// loopback back end: plain JSON in most editions; in "PennarollForKm" with
// "state", "msg" and "dt" renamed to "resultState", "resultMsg" and
// "operationTime" (a "yyyy-MM-dd HH:mm:ss" text); in "QuvTarsel" and
// "QuvPomra" Triple-DES (CBC) encrypted under the deployment's reply key and
// vector, then standard Base64 on one line. The edition is the one running
// when the reply goes out.
//
//   TestBackend backend;
//   speakServerEnvelope(backend);
//   backend.on(commandRoute(DataConfig::GET_USER_MODULE(), 10001), {.body = envelope(1, "ok").dump()});
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

#include "tests/support/TestBackend.h"

namespace quv::test {

// The wire form of a plain reply body in the running edition. A body that
// is not a JSON object is not renamed (but is encrypted where replies are).
std::string serverEnvelope(const std::string& plainBody);
// Triple-DES CBC with PKCS#7 padding, then one line of standard Base64.
std::string encryptReply(const std::string& plain);
// The same text a piece at a time, each piece handed to `write` as soon as
// it is encrypted (until `write` returns false).
void encryptReplyInPieces(const std::string& plain, const TestBackend::WritePiece& write);
// Whether the running edition encrypts its replies.
bool editionEncryptsReplies();

// Makes every registered reply of the back end go out in the wire form; a
// long encrypted one goes out a piece at a time as it is encrypted.
void speakServerEnvelope(TestBackend& backend);

// The path at which the running edition's server receives a module command:
// base path and module path, and "/<cmd>" in "PennarollForKm".
std::string commandPath(const std::string& module, int64_t cmd);
Route commandRoute(const std::string& module, int64_t cmd);

// A plain envelope: {"cmd", "state", "msg", "dt"} plus the given members.
nlohmann::json envelope(int64_t state, const std::string& msg, int64_t cmd = 0);

}  // namespace quv::test
