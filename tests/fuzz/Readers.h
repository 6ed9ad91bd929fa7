#pragma once
// Readers of outside bytes with the properties they keep, shared by the
// replay tests and the fuzzing entry points. Each answers the property the
// input broke, or the empty text.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/Model.h"
#include "data/NetworkHelper.h"
#include "login/ClassIntroductionViewController.h"
#include "login/QRCodeViewController.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Text.h"
#include "statistics/market/LogMgr.h"
#include "statistics/probe/ProbeBase64.h"
#include "utilities/Encryption.h"

namespace quv::test {

// Base64 in every form, then the ciphers' decode side. Base64 that decodes
// encodes and decodes to the same bytes.
inline std::string readBase64AndCiphers(const std::string& bytes) {
    std::string broken;
    for (bool ignore : {false, true}) {
        for (auto alphabet : {platform::base64::Alphabet::Standard, platform::base64::Alphabet::UrlSafe}) {
            platform::base64::DecodeOptions options;
            options.alphabet = alphabet;
            options.ignoreUnknownCharacters = ignore;
            options.requirePadding = !ignore;
            if (auto decoded = platform::base64::decode(bytes, options)) {
                platform::base64::EncodeOptions encode;
                encode.alphabet = alphabet;
                if (platform::base64::decode(platform::base64::encode(*decoded, encode), {alphabet}) != decoded) {
                    broken = "Base64 that decodes encodes and decodes to the same bytes";
                }
            }
        }
    }
    NSStringBase64::decodeBase64String(bytes);
    NSStringBase64::decodeBase64Data(bytes);
    NSDataEncryption::AES256DecryptWithKey(bytes, "key");
    NSStringBase64::decodeAES256Data(bytes, "");
    NSStringBase64::Decrypt3DESWithText(bytes, "580mbwkfrga%dq742!&819&!", "95318642");
    NSDataEncryption::Decrypt3DESWithText(bytes, "short", "");
    TzMathHelper::tripleDES(bytes, 1);
    return broken;
}

// The model M read from a value. What a model reads, it writes and reads
// back, unless a value it read as none (a date text of no date) was all a
// required field had; it also goes to a table row and an archive and back.
template <class M>
std::string readModel(const nlohmann::json& value) {
    std::string error;
    auto model = modelFromDictionary<M>(value, &error);
    if (!model) return "";
    const nlohmann::json written = model->toDictionary();
    auto again = modelFromDictionary<M>(written, &error);
    M fromRow;
    fromRow.fillFromRow(model->rowValues());
    platform::KeyedArchiver::unarchive<M>(platform::KeyedArchiver::archive(*model));
    if (again) return "";
    for (const auto& [key, read] : value.items()) {
        if (!read.is_null() && (!written.contains(key) || written.at(key).is_null())) return "";
    }
    return "what a model reads, it writes and reads back: " + error;
}

// The stand-alone statistics libraries' readers: an online-parameter reply
// (what it reads is what the library's store answers), a log file read back
// (the file gives back its bytes exactly) and the probe's Base64 (what
// decodes encodes and decodes to the same bytes).
inline std::string readStatisticsLibraryTexts(const std::string& bytes) {
    auto manager = LogMgr::sharedInstance();
    if (auto parameters = LogMgr::readOnlineParameters(bytes)) {
        manager->storeOnlineParameters(*parameters);
        for (const auto& [key, value] : parameters->items()) {
            if (!value.is_null() && manager->onlineParameter(key) != nlohmann::json(value))
                return "an online parameter is stored as read";
        }
    }
    if (!bytes.empty()) {
        manager->checkCreateDirectionary();
        std::ofstream(LogMgr::logFolder() / "act7", std::ios::binary | std::ios::trunc) << bytes;
        if (manager->getLogStr("act7") != bytes) return "a log file gives back its bytes";
        if (!LogMgr::readLogFile(bytes).is_object()) return "a log file reads as an object";
        manager->removeFileWithName("act7");
    }
    if (auto decoded = base64::base64DecodeToData(bytes)) {
        if (base64::base64DecodeToData(base64::base64Encode(*decoded)) != decoded)
            return "probe Base64 that decodes encodes and decodes to the same bytes";
    }
    base64::removeStringSpace(bytes);
    return "";
}

// A scanned text through the QR classifier on a screen of every type and
// through the class-code reader. The classifier keeps or sets the screen's
// type (to PC sign-in or link only), takes a PC sign-in code for one only on
// the web site, takes a class code only on screens that accept one; a class
// code that reads, enciphered again, reads back the same; its integer value
// is defined for any text.
inline std::string readQrText(const std::string& bytes) {
    for (uint64_t type :
         {QRCodeViewController::kGeneralScan, QRCodeViewController::kPcSignIn, QRCodeViewController::kServiceOrder,
          QRCodeViewController::kWebLink, QRCodeViewController::kJoinClass, uint64_t{3}}) {
        const auto kind = QRCodeViewController::classify(bytes, type);
        if (kind.type != type && kind.type != QRCodeViewController::kPcSignIn &&
            kind.type != QRCodeViewController::kWebLink)
            return "the classifier keeps the type or makes it a sign-in or a link";
        if (QRCodeViewController::isPcSignInCode(bytes) && kind.action != QRCodeViewController::Action::PcSignIn)
            return "a sign-in code on the web site signs in on every screen";
        if (kind.action == QRCodeViewController::Action::ClassCode && type != QRCodeViewController::kGeneralScan &&
            type != QRCodeViewController::kJoinClass)
            return "only a general scan or a joining screen takes class codes";
    }
    const auto reading = QRCodeViewController::readClassCode(bytes);
    ClassIntroductionViewController::classCodeValue(bytes);
    if (reading.outcome != QRCodeViewController::ClassCodeReading::Outcome::Code) return "";
    ClassIntroductionViewController::classCodeValue(reading.code);
    if (!platform::text::isValidUtf8(reading.code)) return "a class code reads as UTF-8 text";
    const auto& bundle = platform::Bundle::main();
    const std::string again =
        "x?classcode=" +
        platform::text::percentEncodeUnreserved(NSStringBase64::encodeBase64String(NSStringBase64::Encrypt3DESWithText(
            nlohmann::json{{"type", 1}, {"data", reading.code}}.dump(),
            bundle.settingString(settings::kReplyTripleDESKey), bundle.settingString(settings::kReplyTripleDESIV))));
    const auto back = QRCodeViewController::readClassCode(again);
    if (back.outcome != QRCodeViewController::ClassCodeReading::Outcome::Code || back.code != reading.code)
        return "a class code enciphered again reads back the same";
    return "";
}

}  // namespace quv::test
