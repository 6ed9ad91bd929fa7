/*
 * Finds each edition's paths in one constant table and its server in the bundle's settings. The
 * path getters go through pathsOf, which answers an unlisted name with a fallback row, so callers
 * get text, often empty, and never an error. The module getters return fixed names, apart from a
 * few that branch on the running edition. For base URLs and the two fixed servers the test
 * override is asked before the settings. Nothing is cached, so a getter's answer follows the
 * settings as they are at the call.
 */
#include "data/DataConfig.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/foundation/Bundle.h"

namespace quv {
namespace {

// The views own no text. The rows are constexpr, so they can only point at text that lives as long
// as the program.
struct EditionPaths {
    std::string_view name;
    std::string_view basePath;
    std::string_view uploadPath;
    std::string_view h5Path;
    std::string_view urlScheme;
};

// The size must match the number of rows. More rows do not compile, while a missing one leaves a
// row with an empty name, and isKnown("") would then be true.
constexpr std::array<EditionPaths, 9> kEditions{{
    {edition::kWendaro, "/mobile/pull/combineV2t/", "/mobile/pull/V2t/upload/", "mobile/",
     "quvwendaro://cn.nerbo.QuvWendaro"},
    {edition::kWendaroProvince, "/mobile/pull/combineV2t/", "/mobile/pull/V2t/upload/", "mobile/",
     "QuvWendaroProvince://cn.nerbo.quv.wendaro"},
    {edition::kOrvin, "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", "quvorvin://cn.nerbo.QuvOrvin"},
    {edition::kKesmar, "/mobile/pull/", "/mobile/pull/upload/", "mobile/", "kmquv://cn.nerbo.quv.kesmar"},
    {edition::kPennarollForKm, "/mobile/pull/", "/mobile/pull/upload/", "mobile/", ""},
    {edition::kLunvar, "/mobile/pull/lvquv/", "/mobile/pull/lvquv/upload/", "mobile/", "lvquv://cn.nerbo.quv.lunvar"},
    {edition::kSorvik, "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", ""},
    {edition::kTarsel, "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", ""},
    {edition::kPomra, "/mobile3/pull/combine/", "/mobile3/pull/upload/", "mobile3/", ""},
}};

// Not quite empty: an unlisted edition still gets "mobile/" as its web-page path, while its other
// paths and its scheme are "".
constexpr EditionPaths kUnknownEdition{"", "", "", "mobile/", ""};

// Returns a reference to a table row or to kUnknownEdition itself, never to a copy. isKnown
// depends on that.
const EditionPaths& pathsOf(std::string_view name) {
    for (const auto& e : kEditions) {
        if (e.name == name) return e;
    }
    return kUnknownEdition;
}

// Compares addresses, not contents, so a listed edition counts as known whichever of its fields
// are empty.
bool isKnown(std::string_view name) {
    return &pathsOf(name) != &kUnknownEdition;
}

// Reads the running edition once, then compares it by text with each name.
bool currentIsOneOf(std::initializer_list<const char*> names) {
    std::string name = edition::current();
    for (const char* n : names) {
        if (name == n) return true;
    }
    return false;
}

std::string settingText(const char* key) {
    return platform::Bundle::main().settingString(key);
}

}  // namespace

// The edition check comes first, so an unlisted name gives "" even while a test server is set. The
// override is returned as it stands, without the slash trimming below.
std::string DataConfig::GET_BASE_URL_With_TargetName(const std::string& bundleName) {
    if (!isKnown(bundleName)) return "";
    if (auto server = platform::Bundle::serverOverride()) return *server;
    // The two Wendaro editions share one server.
    std::string key = bundleName == edition::kWendaroProvince ? std::string(edition::kWendaro) : bundleName;
    nlohmann::json urls = platform::Bundle::main().setting(settings::kServerBaseURLs);
    if (!urls.is_object()) return "";
    auto it = urls.find(key);
    // An edition without an entry, or with one that is not text, gives "". Without the type check,
    // get<std::string>() would throw on a number or null.
    if (it == urls.end() || !it->is_string()) return "";
    // The base paths in the table start with "/", so an address that kept its own slash would
    // double it when the two are joined. One ending in "//" loses both.
    std::string url = it->get<std::string>();
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string DataConfig::GET_BASE_URL() {
    return GET_BASE_URL_With_TargetName(edition::current());
}

std::string DataConfig::GET_BASE_PATH_With_TargetName(const std::string& bundleName) {
    return std::string(pathsOf(bundleName).basePath);
}

std::string DataConfig::GET_BASE_PATH() {
    return GET_BASE_PATH_With_TargetName(edition::current());
}
std::string DataConfig::GET_UPLOAD_PATH() {
    return std::string(pathsOf(edition::current()).uploadPath);
}
// Unlike the base and upload paths, this one has no leading slash, e.g. "mobile3/" for kOrvin.
std::string DataConfig::GET_H5_PATH() {
    return std::string(pathsOf(edition::current()).h5Path);
}
// Empty for kPennarollForKm, kSorvik, kTarsel and kPomra as well as for an unlisted edition, so
// callers must allow for "".
std::string DataConfig::GetUrlScheme() {
    return std::string(pathsOf(edition::current()).urlScheme);
}
// Taken straight from the settings: the test override does not apply, and the trailing slash
// stays.
std::string DataConfig::getQojNetHostUrl() {
    return settingText(settings::kPartnerShareHostURL);
}

std::string DataConfig::GET_USER_MODULE() {
    return currentIsOneOf({edition::kKesmar, edition::kLunvar}) ? "/login" : "/sys";
}

std::string DataConfig::GET_CONTACTS_MODULE() {
    return currentIsOneOf({edition::kKesmar, edition::kLunvar}) ? "/contacts" : "/address";
}

// kPennarollForKm is in neither group and gets "", as an unlisted edition does. GET_JXQ_MODULE
// splits the editions the same way, so a new edition has to be added to both.
std::string DataConfig::GET_MSG_MODULE() {
    if (currentIsOneOf({edition::kWendaro, edition::kWendaroProvince, edition::kKesmar, edition::kLunvar}))
        return "/messages";
    if (currentIsOneOf({edition::kOrvin, edition::kSorvik, edition::kTarsel, edition::kPomra})) return "/jxhd";
    return "";
}

std::string DataConfig::GET_JXQ_MODULE() {
    if (currentIsOneOf({edition::kWendaro, edition::kWendaroProvince, edition::kKesmar, edition::kLunvar}))
        return "/jxq";
    if (currentIsOneOf({edition::kOrvin, edition::kSorvik, edition::kTarsel, edition::kPomra})) return "/html5";
    return "";
}

std::string DataConfig::GET_CP_MODULE() {
    return edition::is(edition::kTarsel) ? "/cp" : "cp";
}
std::string DataConfig::GET_PUBLIC_MODULE() {
    return edition::is(edition::kWendaroProvince) ? "address" : "";
}
std::string DataConfig::GET_SYS_MODULE() {
    return "/sys";
}
std::string DataConfig::GET_ALBUM_MODULE() {
    return "/albums";
}
std::string DataConfig::GET_MAININDEX_MODULE() {
    return "main";
}
std::string DataConfig::GET_HOMEWORK_MODULE() {
    return "homework";
}
std::string DataConfig::GET_BASIC_MODULE() {
    return "basedata";
}
std::string DataConfig::GET_ATTANDANCE_MODULE() {
    return "attendance";
}
std::string DataConfig::GET_CENTS_MODULE() {
    return "cents";
}
std::string DataConfig::GET_ANNOUNCEMENT_MODULE() {
    return "notice";
}
std::string DataConfig::GET_ACTIVITY_MODULE() {
    return "activity";
}
std::string DataConfig::GET_SCORE_MODULE() {
    return "exam";
}
std::string DataConfig::GET_DOCUMENT_MODULE() {
    return "document";
}
std::string DataConfig::GET_VOTE_MODULE() {
    return "vote";
}
std::string DataConfig::GET_COMMITTEE_MODULE() {
    return "committee";
}
std::string DataConfig::GET_COURSE_MODULE() {
    return "timetable";
}
std::string DataConfig::GET_FEEDBACK_MODULE() {
    return "help";
}

namespace {

// A fixed server of the settings without its trailing slashes; the test
// server when one is set.
std::string fixedServerURL(const char* key) {
    // No edition check comes before this, unlike for the base URL, so the override also applies
    // when the running edition is not in the table.
    if (auto server = platform::Bundle::serverOverride()) return *server;
    std::string url = settingText(key);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

std::string DataConfig::popupItemsServerURL() {
    return fixedServerURL(settings::kPopupItemsServerURL);
}

std::string DataConfig::examScoreServerURL() {
    return fixedServerURL(settings::kExamScoreServerURL);
}

}  // namespace quv
