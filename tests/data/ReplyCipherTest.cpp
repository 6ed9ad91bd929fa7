// The encrypted reply is the real wire format: what the test back end sends
// decrypts with the system's openssl tool under the same key and vector, and
// the road reads it.
#include <fstream>
#include <sstream>

#include "platform/foundation/Sandbox.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RoadFixture.h"

namespace quv::test {
namespace {

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST_F(RoadTest, EncryptedReplyDecryptsWithTheOpensslTool) {
    runAs("QuvTarsel");
    const std::string plain = R"({"cmd":10002,"state":1,"msg":"成功","data":[1,2,3]})";
    reply(DataConfig::GET_USER_MODULE(), 10002, nlohmann::json::parse(plain));
    auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
    ASSERT_TRUE(waitForEnd(outcome));
    ASSERT_EQ(outcome->successes, 1) << outcome->text;
    EXPECT_EQ(std::any_cast<nlohmann::json>(outcome->value.at(0))["data"], nlohmann::json({1, 2, 3}));

    // The same reply as the back end puts it on the wire, through the tool.
    std::string wire = serverEnvelope(plain);
    EXPECT_EQ(wire.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto folder = std::filesystem::path(platform::sandbox::root());
    auto in = folder / "reply.b64";
    auto out = folder / "reply.json";
    std::ofstream(in, std::ios::binary) << wire << "\n";
    platform::Bundle& bundle = platform::Bundle::main();
    int status =
        runProgram({"openssl", "enc", "-d", "-des-ede3-cbc", "-a", "-A", "-K",
                    hex(bundle.settingString(settings::kReplyTripleDESKey)), "-iv",
                    hex(bundle.settingString(settings::kReplyTripleDESIV)), "-in", in.string(), "-out", out.string()});
    ASSERT_EQ(status, 0);
    EXPECT_EQ(readFile(out), plain);
}

}  // namespace
}  // namespace quv::test
