// The encrypted reply is the real wire format: what the test back end sends
// decrypts with the system's openssl tool under the same key and vector, and
// the road reads it.
#include <fstream>
#include <sstream>

#include "data/NetworkHelper.h"
#include "data/ReplyCipher.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Base64.h"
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

// A long encrypted reply goes out a piece at a time as the back end encrypts
// it, and the road reads it while it arrives: whatever it holds, it comes to
// the outcome it comes to when it is read whole (the same reply short, or
// read at once), and a transfer that breaks off leaves nothing behind.
TEST_F(RoadTest, ALongEncryptedReplyReadOnThreadsWhileItArrivesComesToWhatItsWholeComesTo) {
    runAs("QuvTarsel");
    constexpr int64_t kCmd = 10002;
    const std::string padding(3 * TestBackend::kPiecesFrom, 'x');
    nlohmann::json list = envelope(1, "成功", kCmd);
    for (int n = 0; n < 6000; ++n) list["items"].push_back({{"id", n}, {"name", "应用 " + std::to_string(n)}});
    std::string deep = R"({"state":1,"pad":")" + padding + R"(","deep":)";
    deep += std::string(600, '[') + std::string(600, ']') + "}";
    const std::string notJson = R"({"state":1,"pad":")" + padding + R"("}])";
    const std::string plainJson = R"({"state":1,"pad":")" + padding + R"("})";
    const std::string wire = encryptReply(plainJson);
    std::string strayInTheMiddle = wire;
    strayInTheMiddle[wire.size() / 2] = '*';
    std::string spoiltEnd = platform::base64::decode(wire).value_or("");
    spoiltEnd.back() = static_cast<char>(spoiltEnd.back() ^ 0x07);
    nlohmann::json pastTheBound = envelope(1, "成功", kCmd);
    pastTheBound["pad"] = std::string(NetworkHelper::maxReplyBytes(), 'x');

    const struct {
        const char* name;
        Reply reply;
        bool succeeds;
        std::string text;
        int64_t code;
    } cases[] = {
        {"a long list", {.body = list.dump()}, true, "", 0},
        {"not JSON at its end", {.body = notJson}, false, response::kNotJsonText, response::kTransport},
        {"nested too deep at its end", {.body = deep}, false, response::kLoadFailedText, response::kUnreadable},
        {"not encrypted", {.body = plainJson, .untransformed = true}, false, plainJson, response::kUnreadable},
        {"a stray character in the middle",
         {.body = strayInTheMiddle, .untransformed = true},
         false,
         strayInTheMiddle,
         response::kUnreadable},
        {"a spoilt last block",
         {.body = platform::base64::encode(spoiltEnd), .untransformed = true},
         false,
         platform::base64::encode(spoiltEnd),
         response::kUnreadable},
        {"past the bound", {.body = pastTheBound.dump()}, false, response::kTooLargeText, response::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), kCmd), c.reply);
        auto outcome = send(DataConfig::GET_USER_MODULE(), kCmd);
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->successes, c.succeeds ? 1 : 0);
        if (c.succeeds) {
            ASSERT_EQ(outcome->value.size(), 2u);
            EXPECT_EQ(std::any_cast<nlohmann::json>(outcome->value.at(0)), list);
        } else {
            EXPECT_EQ(outcome->text, c.text);
            EXPECT_EQ(outcome->code, c.code);
        }
    }

    // Cut off in the middle: nothing is heard of it, and the road goes on.
    const std::string listWire = encryptReply(list.dump());
    ASSERT_GT(listWire.size(), 2 * replyCipher::ReplyReader::kReadFrom);
    backend.on(commandRoute(DataConfig::GET_USER_MODULE(), kCmd),
               Reply{.body = listWire, .untransformed = true, .dropAfter = listWire.size() - 1000});
    auto cut = send(DataConfig::GET_USER_MODULE(), kCmd);
    ASSERT_TRUE(waitForSilence(cut));
    EXPECT_EQ(cut->successes, 0);
    backend.on(commandRoute(DataConfig::GET_USER_MODULE(), kCmd), Reply{.body = list.dump()});
    auto after = send(DataConfig::GET_USER_MODULE(), kCmd);
    ASSERT_TRUE(waitForEnd(after));
    EXPECT_EQ(after->successes, 1) << after->text;
}

// The reader on its own, its text split into pieces of any length: where the
// pieces end changes nothing of what it comes to. A reply longer than its
// bound is refused unread, also when its text stopped decrypting before the
// bound: it is never answered as read and undecryptable.
TEST_F(RoadTest, TheReplyReaderComesToTheSameOutcomeWhereverItsPiecesEnd) {
    runAs("QuvTarsel");
    using replyCipher::ReplyReader;
    const std::string padding(3 * ReplyReader::kReadFrom, 'x');
    const std::string wire = encryptReply(R"({"state":1,"pad":")" + padding + R"("})");
    const std::string shortWire = encryptReply(R"({"state":1})");
    // A stray character early (in the text read before the threads start)
    // and one later (in the text decrypted on the way), both well before
    // half of the text.
    std::string strayEarly = wire;
    strayEarly[1000] = '*';
    std::string strayLater = wire;
    const size_t later = ReplyReader::kReadFrom + 20'000;
    ASSERT_LT(later, wire.size() / 2);
    strayLater[later] = '*';

    enum class Outcome { Read, Undecryptable, NotReadOnTheWay };
    const struct {
        const char* name;
        const std::string& wire;
        size_t mostBytes;
        Outcome outcome;
    } cases[] = {
        {.name = "within the bound", .wire = wire, .mostBytes = wire.size(), .outcome = Outcome::Read},
        {.name = "past the bound", .wire = wire, .mostBytes = wire.size() - 1, .outcome = Outcome::NotReadOnTheWay},
        {.name = "short", .wire = shortWire, .mostBytes = wire.size(), .outcome = Outcome::NotReadOnTheWay},
        {.name = "stops decrypting early, within the bound",
         .wire = strayEarly,
         .mostBytes = wire.size(),
         .outcome = Outcome::Undecryptable},
        {.name = "stops decrypting later, within the bound",
         .wire = strayLater,
         .mostBytes = wire.size(),
         .outcome = Outcome::Undecryptable},
        {.name = "stops decrypting early, then goes past the bound",
         .wire = strayEarly,
         .mostBytes = wire.size() / 2,
         .outcome = Outcome::NotReadOnTheWay},
        {.name = "stops decrypting later, then goes past the bound",
         .wire = strayLater,
         .mostBytes = wire.size() / 2,
         .outcome = Outcome::NotReadOnTheWay},
    };
    const replyCipher::ReadReply whole = replyCipher::readWhole(wire);
    ASSERT_EQ(whole.read, platform::nesting::JsonRead::Value);
    const size_t pieceLengths[] = {1,          1000, 16 * 1024 + 5, ReplyReader::kReadFrom, ReplyReader::kReadFrom + 1,
                                   wire.size()};
    for (const auto& c : cases) {
        for (const size_t length : pieceLengths) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(length) + " bytes");
            ReplyReader reader(c.mostBytes);
            for (size_t at = 0; at < c.wire.size(); at += length) {
                reader.take(std::string_view(c.wire).substr(at, length));
            }
            const std::optional<replyCipher::ReadReply> read = reader.finish();
            switch (c.outcome) {
                case Outcome::Read:
                    ASSERT_TRUE(read.has_value());
                    EXPECT_EQ(read->plain, whole.plain);
                    EXPECT_EQ(read->read, whole.read);
                    EXPECT_EQ(read->value(), whole.value());
                    break;
                case Outcome::Undecryptable:
                    ASSERT_TRUE(read.has_value());
                    EXPECT_EQ(read->plain, "");
                    break;
                case Outcome::NotReadOnTheWay:
                    EXPECT_FALSE(read.has_value());
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace quv::test
