#include "tests/support/OwnAddresses.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/devices/WebAddress.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/OutboundGuard.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestHooks.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace quv::test {
namespace {

struct Ports {
    std::mutex mutex;
    std::map<int, int> listening;  // port -> listeners on it
    std::set<int> thisCase;        // stopped, or opened another way, in this test case
    std::set<int> parent;          // the parent test run's, in a child run
};

Ports& ports() {
    static Ports* made = new Ports;  // asked on transfer threads until the process ends
    return *made;
}

bool isOwnPort(int port) {
    Ports& p = ports();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.listening.count(port) || p.thisCase.count(port) || p.parent.count(port);
}

// The port an address reaches: its own, or its scheme's.
int portOf(const platform::web::Address& address) {
    if (address.port) return address.port;
    if (address.scheme == "http") return 80;
    if (address.scheme == "https") return 443;
    return 0;
}

// The hosts of this machine, as the address parser gives them (lower case,
// an IPv6 host in its brackets).
bool isLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool reachable(const std::string& address) {
    const auto target = platform::web::parse(address);
    if (!target || !isLoopbackHost(target->host)) return false;
    const int port = portOf(*target);
    return port == refusingPort() || isOwnPort(port);
}

// The schemes a transfer could take to another machine; the network policy
// refuses every other before anything leaves. An address of no scheme the
// parser reads counts as one, so that it is checked.
bool isNetworkScheme(const std::string& address) {
    const auto target = platform::web::parse(address);
    return !target || target->scheme == "http" || target->scheme == "https" || target->scheme == "tcp";
}

bool check(const std::string& address) {
    if (!isNetworkScheme(address) || reachable(address)) return true;
    ADD_FAILURE() << "the client sent to " << (address.empty() ? std::string("an address of no kind") : address)
                  << ", which this test did not open (a test reaches only the ports of 127.0.0.1 it opened itself "
                     "and the refusing address "
                  << refusingAddress()
                  << "): point the setting or reply that names it at the test's own back end or at the refusing "
                     "address";
    return false;
}

// The information list's settings as every test case starts with them.
const json& ownSettings() {
    static const json settings = [] {
        const json deployed = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
        return deployed.is_object() ? withOwnAddresses(deployed) : json();
    }();
    return settings;
}

void readParentPorts() {
    const char* text = std::getenv(kParentPortsVariable);
    if (!text) return;
    Ports& p = ports();
    std::lock_guard<std::mutex> lock(p.mutex);
    std::string rest = text;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string one = rest.substr(0, comma);
        if (!one.empty() && one.find_first_not_of("0123456789") == std::string::npos) p.parent.insert(std::stoi(one));
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
}

}  // namespace

void portOpened(int port) {
    Ports& p = ports();
    std::lock_guard<std::mutex> lock(p.mutex);
    ++p.listening[port];
}

void portClosed(int port) {
    Ports& p = ports();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (auto it = p.listening.find(port); it != p.listening.end() && --it->second == 0) p.listening.erase(it);
    p.thisCase.insert(port);
}

void markPortOpened(int port) {
    Ports& p = ports();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.thisCase.insert(port);
}

int refusingPort() {
    static const int port = [] {
        // Bound, never listening, never closed: the kernel answers every
        // connection with a refusal, and no other socket takes the port.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        if (fd < 0 || ::bind(fd, raw, length) != 0 || ::getsockname(fd, raw, &length) != 0) {
            throw std::runtime_error("no port of 127.0.0.1 could be held for refusals");
        }
        return int(ntohs(address.sin_port));
    }();
    return port;
}

std::string refusingAddress(const std::string& path, const std::string& scheme) {
    return scheme + "://127.0.0.1:" + std::to_string(refusingPort()) + path;
}

json withOwnAddresses(const json& settings) {
    if (settings.is_object() || settings.is_array()) {
        json moved = settings;
        for (auto& value : moved) value = withOwnAddresses(value);
        return moved;
    }
    if (!settings.is_string()) return settings;
    const std::string& address = settings.get_ref<const std::string&>();
    const auto target = platform::web::parse(address);
    if (!target || (target->scheme != "http" && target->scheme != "https") || reachable(address)) return settings;
    // What follows the host and port stays as it is written.
    const auto rest = address.find_first_of("/?#", target->scheme.size() + 3);
    return target->scheme + "://127.0.0.1:" + std::to_string(refusingPort()) +
           (rest == std::string::npos ? std::string() : address.substr(rest));
}

fs::path resourcesWithOwnSettings(const fs::path& folder) {
    const platform::Bundle& bundle = platform::Bundle::main();
    std::error_code ec;
    if (!fs::exists(folder / platform::Bundle::kInfoFileName, ec)) {
        fs::create_directories(folder, ec);
        fs::copy(bundle.resourcePath(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    // What the test sees, with what it did not point elsewhere moved too.
    json info = bundle.infoDictionary();
    if (info.contains(platform::Bundle::kSettingsKey)) {
        info[platform::Bundle::kSettingsKey] = withOwnAddresses(info[platform::Bundle::kSettingsKey]);
    }
    if (ec || !platform::sandbox::writeFileAtomically(folder / platform::Bundle::kInfoFileName, info.dump(2))) {
        throw std::runtime_error("no resources folder for a child process at " + folder.string());
    }
    return folder;
}

std::string reachablePortsText() {
    Ports& p = ports();
    std::set<int> all;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        for (const auto& [port, count] : p.listening) all.insert(port);
        all.insert(p.thisCase.begin(), p.thisCase.end());
        all.insert(p.parent.begin(), p.parent.end());
    }
    all.insert(refusingPort());
    std::string text;
    for (int port : all) text += (text.empty() ? "" : ",") + std::to_string(port);
    return text;
}

void installAddressGuard() {
    readParentPorts();
    platform::outbound::install(check);
    addHook(HookPoint::BeforeEach, [] {
        {
            Ports& p = ports();
            std::lock_guard<std::mutex> lock(p.mutex);
            p.thisCase.clear();
        }
        if (!ownSettings().is_null())
            platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, ownSettings());
    });
}

}  // namespace quv::test
