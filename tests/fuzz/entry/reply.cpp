// The request road's whole reply path, fed through its seam
// (NetworkHelper::receiveReply). The first four bytes pick the edition, the
// HTTP status, the content type, the command and whether the rest goes out
// encrypted as the server encrypts; the rest is the body. Every reply ends in
// exactly one block, and only a 200-299 reply reaches the success block.
#include <nlohmann/json.hpp>

#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "platform/foundation/Bundle.h"
#include "tests/fuzz/ReplyProbe.h"
#include "tests/fuzz/entry/FuzzSetup.h"
#include "utilities/Encryption.h"

namespace {

const char* const kEditions[] = {"QuvTarsel", "QuvKesmar", "PennarollForKm", "QuvOrvin",          "QuvLunvar",
                                 "QuvPomra",  "QuvSorvik", "QuvWendaro",     "QuvWendaroProvince"};
const long kStatuses[] = {200, 201, 204, 299, 300, 304, 404, 500};
const char* const kTypes[] = {"application/json", "text/plain", "text/html; charset=utf-8", "text/txt", "",
                              "TEXT/PLAIN",       "image/png",  "application/json;"};
const int64_t kCommands[] = {10002, 11003, 10011, 10001};

// As the feature parse blocks do: the envelope as a model.
quv::HandleResult parseEnvelope(const nlohmann::json& reply) {
    auto model = quv::modelFromDictionary<quv::RootModel>(reply);
    if (!model) return {false, std::string("not an envelope")};
    return quv::handled(model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    if (size < 4) return 0;
    static quv::test::ReplyProbe probe;
    auto& bundle = platform::Bundle::main();
    bundle.overrideInfo("CFBundleName", kEditions[data[0] % std::size(kEditions)]);
    const long status = kStatuses[data[1] % std::size(kStatuses)];
    const char* type = kTypes[data[2] % std::size(kTypes)];
    const int64_t cmd = kCommands[(data[3] >> 1) % std::size(kCommands)];
    std::string body = quv::fuzz::text(data + 4, size - 4);
    if (data[3] & 1) {
        body = quv::NSStringBase64::Encrypt3DESWithText(body, bundle.settingString(quv::settings::kReplyTripleDESKey),
                                                        bundle.settingString(quv::settings::kReplyTripleDESIV));
    }
    quv::fuzz::Quiet quiet;
    auto heard = probe.receive(cmd, status, type, std::move(body), parseEnvelope);
    quv::fuzz::require(heard->successes + heard->failures == 1, "every reply ends in exactly one block");
    quv::fuzz::require(!heard->successes || (status >= 200 && status <= 299), "only a 2xx reply succeeds");
    return 0;
}
