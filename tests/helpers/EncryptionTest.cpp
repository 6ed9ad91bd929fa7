/*
 * Checks the encryption, digest and text-matching routines, with the ciphers and MD5 measured
 * against the openssl command as an independent implementation. Helpers exchange data with it
 * through files in the sandbox's temporary folder and pass keys in hex, fitted to the cipher's
 * length. Other tests pin down the failure values, which differ by routine: some give nullopt,
 * others an empty text. The long and piecewise cases compare split decryption with a single pass,
 * because CBC ties each block to the one before it. An openssl program has to be available under
 * that name.
 */
#include "utilities/Encryption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/ChildProcess.h"

using namespace quv;
namespace fs = std::filesystem;

namespace {

// A file that cannot be read gives an empty text, so it shows up as a mismatch in the comparison
// that follows.
std::string readBytes(const fs::path& path) {
    return platform::sandbox::readFile(path).value_or(std::string());
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper: the
// test is marked as failed, but its caller carries on.
void writeBytes(const fs::path& path, const std::string& bytes) {
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(path, bytes));
}

// Fits a key or IV to the length the cipher takes, cutting it or filling up with zero bytes, and
// writes it as hex for the command line. For 16 bytes, "short" becomes 73686f7274 followed by 22
// zeros, and a 20-character key loses its last four.
std::string hexOf(const std::string& bytes, size_t length) {
    std::string fitted = bytes.substr(0, length);
    fitted.resize(length, '\0');
    return platform::digest::hex(fitted, false);
}

// Runs `openssl enc` on `input`; nullopt when the command fails.
std::optional<std::string> opensslEnc(const std::string& cipher, bool decrypt, const std::string& keyHex,
                                      const std::string& ivHex, const std::string& input) {
    fs::path in = platform::sandbox::tmp() / "openssl.in";
    fs::path out = platform::sandbox::tmp() / "openssl.out";
    writeBytes(in, input);
    // Removes the output of an earlier run, so that a run which writes nothing cannot pass off old
    // bytes as its own. The file names are fixed, so calls must follow one another and not
    // overlap.
    fs::remove(out);
    std::vector<std::string> args = {"openssl", "enc",       "-" + cipher, "-K",        keyHex,
                                     "-in",     in.string(), "-out",       out.string()};
    // ECB uses no IV; an empty one leaves the option out.
    if (!ivHex.empty()) args.insert(args.end(), {"-iv", ivHex});
    if (decrypt) args.push_back("-d");
    // The command also exits with an error when the padding is wrong on decryption, so nullopt
    // doubles as "refused", which the long-text test relies on.
    if (quv::test::runProgram(args) != 0) return std::nullopt;
    return readBytes(out);
}

}  // namespace

TEST(Encryption, CiphersAgreeWithTheOpensslCommandBothWays) {
    const std::string key24 = "580mbwkfrga%dq742!&819&!";
    const std::string iv8 = "95318642";
    const std::string qrKey = platform::Bundle::main().settingString(settings::kQRCodeTripleDESKey);
    // hexOf would silently pad or cut a key of another length, so the configured one is checked
    // first.
    ASSERT_EQ(qrKey.size(), 24u);
    // The lengths matter: one byte, exactly one DES block (which gains a whole block of padding),
    // text with multi-byte characters, and 100 bytes spanning many blocks.
    const std::string plains[] = {"x", "exactly8", "{\"username\":\"13800138000\",\"pwd\":\"密码\"}",
                                  std::string(100, 'q')};
    for (const std::string& plain : plains) {
        SCOPED_TRACE(plain);
        // Triple-DES CBC (login and replies).
        std::string ours = NSDataEncryption::Encrypt3DESWithText(plain, key24, iv8);
        EXPECT_EQ(opensslEnc("des-ede3-cbc", false, hexOf(key24, 24), hexOf(iv8, 8), plain), ours);
        EXPECT_EQ(opensslEnc("des-ede3-cbc", true, hexOf(key24, 24), hexOf(iv8, 8), ours), plain);
        auto theirs = opensslEnc("des-ede3-cbc", false, hexOf(key24, 24), hexOf(iv8, 8), plain);
        ASSERT_TRUE(theirs);
        // The text routine takes Base64, so the command's raw bytes are encoded first; above, the
        // raw ciphertext was compared directly.
        EXPECT_EQ(NSStringBase64::Decrypt3DESWithText(platform::base64::encode(*theirs), key24, iv8), plain);

        // AES with the first 16 key bytes, ECB.
        for (const std::string& key : {std::string("short"), std::string("a-key-of-twenty-char")}) {
            // The counterpart is aes-128-ecb, whatever the method's name suggests. The two keys
            // cover both ways of fitting: one is filled up with zero bytes, the other is cut to
            // 16.
            auto aes = NSDataEncryption::AES256EncryptWithKey(plain, key);
            ASSERT_TRUE(aes);
            EXPECT_EQ(opensslEnc("aes-128-ecb", false, hexOf(key, 16), "", plain), *aes);
            EXPECT_EQ(opensslEnc("aes-128-ecb", true, hexOf(key, 16), "", *aes), plain);
            auto fromTool = opensslEnc("aes-128-ecb", false, hexOf(key, 16), "", plain);
            ASSERT_TRUE(fromTool);
            EXPECT_EQ(NSStringBase64::decodeAES256Data(*fromTool, key), plain);
        }

        // Triple-DES ECB under the QR-code key, URL-safe Base64 on the way in.
        auto qr = TzMathHelper::tripleDES(plain, 0);
        // The second argument selects the direction: 0 encrypts and returns Base64, 1 takes Base64
        // and decrypts.
        ASSERT_TRUE(qr);
        auto qrBytes = platform::base64::decode(*qr);
        ASSERT_TRUE(qrBytes);
        EXPECT_EQ(opensslEnc("des-ede3-ecb", false, hexOf(qrKey, 24), "", plain), *qrBytes);
        auto qrFromTool = opensslEnc("des-ede3-ecb", false, hexOf(qrKey, 24), "", plain);
        ASSERT_TRUE(qrFromTool);
        std::string webSafe = platform::base64::encode(*qrFromTool, {platform::base64::Alphabet::UrlSafe, false});
        EXPECT_EQ(TzMathHelper::tripleDES(webSafe, 1), plain);
    }
}

TEST(Encryption, Md5AgreesWithTheOpensslCommand) {
    for (const std::string& text : {std::string("a"), std::string("登录密码"), std::string(1000, 'z')}) {
        fs::path in = platform::sandbox::tmp() / "md5.in";
        fs::path out = platform::sandbox::tmp() / "md5.out";
        writeBytes(in, text);
        ASSERT_EQ(quv::test::runProgram({"openssl", "dgst", "-md5", "-r", "-out", out.string(), in.string()}), 0);
        // With -r the command writes the digest first and the file name after it, so the first 32
        // characters are the hex digest.
        std::string tool = readBytes(out).substr(0, 32);
        EXPECT_EQ(TzMathHelper::md5DigestFor32(text), tool);
        std::string upper = tool;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(platform::digest::md5UpperHexText(text), upper);
    }
    // The upper-case routine treats an empty text as having no digest at all.
    EXPECT_EQ(platform::digest::md5UpperHexText(""), std::nullopt);
    // The lower-case digest stops at the first zero byte.
    EXPECT_EQ(TzMathHelper::md5DigestFor32(std::string("ab\0cd", 5)), TzMathHelper::md5DigestFor32("ab"));
}

TEST(Encryption, TextRoutinesFollowTheirRules) {
    // The default key stands in for an empty one; it comes from the settings.
    EXPECT_EQ(NSStringBase64::encodeAES256String("pin 1234", ""),
              NSStringBase64::encodeAES256String("pin 1234",
                                                 platform::Bundle::main().settingString(settings::kDefaultAESKey)));
    EXPECT_NE(NSStringBase64::encodeAES256String("pin 1234", ""), NSStringBase64::encodeAES256String("pin 1234", "x"));
    EXPECT_EQ(NSStringBase64::decodeAES256Data(*NSStringBase64::encodeAES256String("密码", ""), ""), "密码");
    // A 20-character key encrypts like its first 16 characters.
    EXPECT_EQ(NSDataEncryption::AES256EncryptWithKey("abc", "0123456789abcdefXYZW"),
              NSDataEncryption::AES256EncryptWithKey("abc", "0123456789abcdef"));
    // Block sizes: 7 bytes give 8, 8 give 16.
    EXPECT_EQ(NSDataEncryption::Encrypt3DESWithText("1234567", "k", "i").size(), 8u);
    EXPECT_EQ(NSDataEncryption::Encrypt3DESWithText("12345678", "k", "i").size(), 16u);
    // Blank text is never enciphered.
    EXPECT_EQ(NSStringBase64::Encrypt3DESWithText("  \n ", "k", "i"), "");
    EXPECT_EQ(NSStringBase64::Decrypt3DESWithText(" ", "k", "i"), "");
    // Base64 with line breaks once the ciphertext passes 48 bytes.
    auto lined = NSStringBase64::GetEncodeAES256String(std::string(60, 'a'), "");
    // 60 bytes are padded to 64, which make 88 Base64 characters. A line holds 64 of them, so the
    // break sits at index 64. "short" fills one 16-byte block, 24 characters, and needs no break.
    ASSERT_TRUE(lined);
    EXPECT_EQ(lined->substr(64, 2), "\r\n");
    EXPECT_EQ(NSStringBase64::GetEncodeAES256String("short", "")->find('\r'), std::string::npos);

    EXPECT_EQ(NSStringBase64::encodeBase64String("你好"), platform::base64::encode("你好"));
    EXPECT_EQ(NSStringBase64::decodeBase64String(NSStringBase64::encodeBase64String("你好")), "你好");
    EXPECT_EQ(NSStringBase64::decodeBase64Data(NSStringBase64::encodeBase64Data("raw")), "raw");
}

TEST(Encryption, BadInputFailsCleanly) {
    const std::string key24 = "123456789012345678901234";
    // The text is exactly 16 bytes long, so the ciphertext has two blocks and the second holds
    // nothing but padding.
    auto aes = *NSDataEncryption::AES256EncryptWithKey("sixteen byte txt", "k");
    std::string tampered = aes;
    // Changing one ciphertext byte garbles its whole block in ECB. Here that is the padding block,
    // so the damage must be noticed and not returned as text.
    tampered.back() = static_cast<char>(tampered.back() ^ 0x5A);
    // The calls run while the table is being built, so each must return nullopt and not throw.
    // "abc" is shorter than an AES block, "AAAA" decodes to three bytes and cannot be a DES block,
    // and the bytes ff fe are valid Base64 content but not UTF-8.
    struct Case {
        const char* what;
        std::optional<std::string> result;
    } cases[] = {
        {"aes wrong length", NSDataEncryption::AES256DecryptWithKey("abc", "k")},
        {"aes bad padding", NSDataEncryption::AES256DecryptWithKey(tampered, "k")},
        {"aes wrong key", NSStringBase64::decodeAES256Data(aes, "other key")},
        {"aes empty", NSDataEncryption::AES256DecryptWithKey("", "k")},
        {"base64 not base64", NSStringBase64::decodeBase64String("%%%")},
        {"base64 not utf8", NSStringBase64::decodeBase64String(platform::base64::encode("\xff\xfe"))},
        {"qr not base64", TzMathHelper::tripleDES("***", 1)},
        {"qr unknown operation", TzMathHelper::tripleDES("abc", 7)},
        {"qr garbage", TzMathHelper::tripleDES("AAAA", 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, std::nullopt) << c.what;
    // This routine reports failure as an empty text, not as nullopt, both for input that is not
    // Base64 and for seven bytes, which are no whole block.
    EXPECT_EQ(NSDataEncryption::Decrypt3DESWithText("not base64!", key24, "12345678"), "");
    EXPECT_EQ(NSDataEncryption::Decrypt3DESWithText(platform::base64::encode("1234567"), key24, "12345678"), "");
    // The input decodes to one whole block, so the call may fail on padding or yield a few stray
    // bytes. Either is accepted as long as no more than one block comes out; "?" stands in for
    // nullopt.
    EXPECT_EQ(NSStringBase64::Decrypt3DESWithText("AAAAAAAAAAA=", key24, "12345678").value_or("?").size() <= 8, true);
}

// A long reply is decrypted in pieces at once: the plain text is the one the
// openssl command gives, whatever the length, a text changed in every block
// decrypts to what the command's one pass makes of it (a block's plain text
// hangs on the block before it, in another piece too), and a cut text or
// one whose padding is wrong gives nothing.
TEST(Encryption, ALongTextDecryptedInPiecesAgreesWithTheOpensslCommand) {
    const std::string key24 = "580mbwkfrga%dq742!&819&!";
    const std::string iv8 = "95318642";
    const auto decrypt = [&](const std::string& bytes) {
        return NSDataEncryption::Decrypt3DESWithText(platform::base64::encode(bytes), key24, iv8);
    };
    const auto command = [&](const std::string& bytes, bool decrypting) {
        return opensslEnc("des-ede3-cbc", decrypting, hexOf(key24, 24), hexOf(iv8, 8), bytes);
    };
    // Padding turns the first two lengths into 131064 and 131080 bytes of ciphertext, just below
    // and just above 128 KiB. The others are longer, two of them not a multiple of the block size.
    for (const size_t length :
         {size_t{128 * 1024 - 9}, size_t{128 * 1024}, size_t{200 * 1024 + 3}, size_t{300001}, size_t{1 << 20}}) {
        SCOPED_TRACE(length);
        std::string plain(length, '\0');
        // Steps through the alphabet by 31 % 26 = 5 letters: a, f, k and so on. Neighbouring
        // blocks differ, so pieces joined in the wrong order would be seen.
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>('a' + i * 31 % 26);
        const auto cipher = command(plain, false);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(decrypt(*cipher), plain);

        // A byte changed in every block but the last two spoils that block and
        // the next, across every bound between pieces.
        std::string changed = *cipher;
        // The bound at + 16 keeps the last two blocks as they were. The final block's plain text
        // depends on exactly those two, so its padding stays valid and the command still accepts
        // the text.
        for (size_t at = 3; at + 16 < changed.size(); at += 8) changed[at] = static_cast<char>(changed[at] ^ 0x41);
        const auto spoilt = command(changed, true);
        ASSERT_TRUE(spoilt);
        // Makes sure the change had an effect; otherwise the comparison after it would only repeat
        // the one above.
        EXPECT_NE(*spoilt, plain);
        EXPECT_EQ(decrypt(changed), *spoilt);

        std::string badPadding = *cipher;
        // In CBC a change in one block flips the same bits in the next block's plain text. The
        // byte nine from the end is the last of the block before the final one, so it alters the
        // padding length: 1 becomes 6, 8 becomes 15, and neither fits the bytes there.
        badPadding[badPadding.size() - 9] = static_cast<char>(badPadding[badPadding.size() - 9] ^ 0x07);
        EXPECT_FALSE(command(badPadding, true));
        EXPECT_EQ(decrypt(badPadding), "");
        // Without its last three bytes the ciphertext is no longer a whole number of 8-byte
        // blocks.
        EXPECT_EQ(decrypt(cipher->substr(0, cipher->size() - 3)), "");
    }
}

TEST(Encryption, KeysNeverReachTheConsole) {
    // Capturing has to start before the calls. They include failing input as well as a normal
    // encryption, since an error message is a likely place for a key to slip out.
    platform::console::Capture console;
    NSStringBase64::encodeAES256String("secret pin", "");
    NSStringBase64::decodeAES256Data("garbage", "");
    TzMathHelper::tripleDES("AAAA", 1);
    TzMathHelper::tripleDES("plain", 0);
    for (const char* name : {settings::kDefaultAESKey, settings::kQRCodeTripleDESKey}) {
        std::string value = platform::Bundle::main().settingString(name);
        // An empty setting could show nothing about whether the key was printed, so it counts as a
        // failure here.
        ASSERT_FALSE(value.empty()) << name;
        EXPECT_FALSE(console.contains(value)) << name;
    }
}

TEST(TzMathHelper, InOrderMatch) {
    // The search text matches when its characters occur in the original in the same order, with
    // gaps allowed: "ac" is in "abc", "ca" is not. A character is used up once matched, so "aa" is
    // not in "a". Case counts, and an empty search matches even an empty text.
    struct Case {
        const char* search;
        const char* original;
        bool match;
    } cases[] = {
        {"ac", "abc", true},
        {"ca", "abc", false},
        {"aa", "a", false},
        {"", "abc", true},
        {"", "", true},
        {"A", "a", false},
        {"a", "", false},
        {"张三", "张小三", true},
        {"三张", "张小三", false},
        {"138", "13800138000", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TzMathHelper::isMatchWithSeatchText(c.search, c.original), c.match)
            << c.search << " in " << c.original;
    }
}

// A text that arrives in pieces decrypts as the whole does: a piece at a
// time, cut anywhere (inside a Base64 group, a cipher block, the padding),
// the plain bytes put together are the whole text's, and a text the whole
// pass refuses (a stray character anywhere, padding inside it, a cut, a
// spoilt last block) is refused too.
TEST(Encryption, ATextInPiecesDecryptsAsTheWholeDoes) {
    const std::string key24 = "580mbwkfrga%dq742!&819&!";
    const std::string iv8 = "95318642";
    const auto wire = [&](size_t length) {
        std::string plain(length, '\0');
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>('a' + i * 7 % 26);
        return NSStringBase64::Encrypt3DESWithText(plain, key24, iv8);
    };
    // 3001 bytes are padded to 3008, which makes 4012 Base64 characters ending in one "=". The
    // positions 1000 to 2000 used below therefore lie well inside the text.
    const std::string text = wire(3001);
    // Takes the text by value, so the changed copies leave the original as it is for the other
    // cases.
    const auto withAt = [](std::string s, size_t at, char c) {
        s[at] = c;
        return s;
    };
    std::string spoilt = platform::base64::decode(text).value_or("");
    spoilt.back() = static_cast<char>(spoilt.back() ^ 0x07);
    // No expected result is listed, because the whole pass supplies it. Lengths decide the Base64
    // ending: 20 bytes pad to 24, a multiple of three, giving 32 characters without "=".
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one block", wire(1)},
        {"a block's worth, padded by a whole block", wire(8)},
        {"one Base64 group's worth", wire(9)},
        {"a long text", text},
        {"padding of two characters", wire(4)},
        {"no padding characters: whole groups only", wire(20)},
        {"a long text of whole groups only", wire(2999)},
        {"empty", ""},
        {"a stray character in the middle", withAt(text, 1000, '*')},
        {"a line break in the middle", withAt(text, 1001, '\n')},
        {"padding in the middle", withAt(text, 2000, '=')},
        {"a stray character at the end", text + "\n"},
        {"more after the padding", wire(4) + "QUJD"},
        {"cut inside a group", text.substr(0, text.size() - 2)},
        {"cut by a whole group", text.substr(0, text.size() - 4)},
        {"a spoilt last block", platform::base64::encode(spoilt)},
        {"too much padding", "QQ==="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole = NSDataEncryption::Decrypt3DESWithText(c.text, key24, iv8);
        // Sizes that are not a multiple of four cut inside Base64 groups, and one character at a
        // time is the extreme. The last size hands over everything at once; max keeps the step at
        // 1 or more for the empty text.
        for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}, size_t{64}, size_t{1021},
                                   std::max<size_t>(c.text.size(), 1)}) {
            SCOPED_TRACE(piece);
            // Carries what is left of an unfinished group or block from one piece to the next, so
            // each run needs a new object.
            TripleDESTextDecryption decryption(key24, iv8);
            // Each piece's blocks decrypted by themselves, as the worker
            // threads do, then put in order.
            std::string plain;
            bool decrypts = true;
            TripleDESTextDecryption::Blocks blocks;
            for (size_t at = 0; at < c.text.size() && decrypts; at += piece) {
                decrypts = decryption.update(std::string_view(c.text).substr(at, piece), blocks);
                const auto bytes = decryption.decrypt(blocks, false);
                // A piece counts only if it was both accepted and decrypted. The first refusal
                // ends the loop, and the finishing step below is then skipped.
                decrypts = decrypts && bytes;
                if (bytes) plain += *bytes;
            }
            std::optional<std::string> last;
            // Only finish() can tell that the text is complete, so the closing blocks are
            // decrypted separately, marked as the last ones, where the padding is checked and
            // removed.
            if (decrypts && decryption.finish(blocks)) last = decryption.decrypt(blocks, true);
            // A refusal at whatever stage leaves "last" unset and becomes an empty text, the value
            // the whole pass uses for failure. Bytes gathered before the refusal are dropped.
            EXPECT_EQ(last ? plain + *last : std::string(), whole);
        }
    }
    // A text that decrypts gives its bytes; the cases that refuse are not vacuous.
    EXPECT_FALSE(NSDataEncryption::Decrypt3DESWithText(text, key24, iv8).empty());
    EXPECT_TRUE(NSDataEncryption::Decrypt3DESWithText(withAt(text, 1000, '*'), key24, iv8).empty());
}
