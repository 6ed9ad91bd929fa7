// The local sample back end: serves the sample school on a free loopback
// port until it is stopped (SIGTERM, SIGINT or SIGHUP).
//
//   quv-sample-backend [--school FILE] [--port-file FILE] [--edition NAME] [--sessions FILE] [--log FILE]
//                      [--partner-circles]
//
// It prints its address ("http://127.0.0.1:<port>") as the first line of its
// standard output and, with --port-file, writes the port number to the file
// (complete when the file appears). The edition is the running one of the
// information list ($QUV_RESOURCES), or NAME. With --sessions, the sessions
// it issues are kept in FILE and a later start takes them back, so a client
// that stays signed in is not turned away by a restarted back end. With
// --log, FILE gets the requests it received when it stops, one a line in
// the order they came: the path and the command ("/cp 100921"). It also
// ends when the process that started it ends.
//
// With --partner-circles, the partner learning site's circles and the
// outside circle service are served where the edition's settings name them
// ("PartnerShareHostURL", "OutsideCircleServiceURL"), on their ports of
// 127.0.0.1; when a port is taken (another sample back end runs) it says so
// and serves the school without them.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "circles/CircleRequestService.h"
#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestBackend.h"

namespace {

struct Options {
    std::filesystem::path school;
    std::filesystem::path portFile;
    std::string edition;
    std::filesystem::path sessions;
    bool partnerCircles = false;
    std::filesystem::path log;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--partner-circles") {
            options.partnerCircles = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        if (arg == "--school") {
            options.school = argv[++i];
        } else if (arg == "--port-file") {
            options.portFile = argv[++i];
        } else if (arg == "--edition") {
            options.edition = argv[++i];
        } else if (arg == "--sessions") {
            options.sessions = argv[++i];
        } else if (arg == "--log") {
            options.log = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Writes the port beside the file and renames it into place, so a reader
// never sees half a number.
bool writePortFile(const std::filesystem::path& file, int port) {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        if (!(out << port << "\n")) return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    return !ec;
}

// The port of a loopback address ("http://127.0.0.1:<port>/..."); 0 for any other.
int loopbackPort(const std::string& address) {
    const std::string prefix = "http://127.0.0.1:";
    if (address.rfind(prefix, 0) != 0) return 0;
    int port = 0;
    for (size_t i = prefix.size(); i < address.size() && address[i] >= '0' && address[i] <= '9'; ++i)
        port = port * 10 + (address[i] - '0');
    return port > 0 && port < 65536 ? port : 0;
}

// A back end on the port the setting names, or nullptr (and why) when there is none.
std::shared_ptr<quv::test::TestBackend> backendAt(const char* setting) {
    const std::string address = platform::Bundle::main().settingString(setting);
    const int port = loopbackPort(address);
    if (port == 0) {
        std::cerr << "quv-sample-backend: " << setting << " names no loopback address; not served\n";
        return nullptr;
    }
    try {
        return std::make_shared<quv::test::TestBackend>(port);
    } catch (const std::exception&) {
        std::cerr << "quv-sample-backend: cannot listen on " << address << " (" << setting
                  << "): the partner circles are not served\n";
        return nullptr;
    }
}

// The requests received, one a line: the path and the command, when there is one.
void writeLog(const std::filesystem::path& file, const quv::test::TestBackend& backend) {
    std::ofstream out(file, std::ios::trunc);
    for (const auto& request : backend.requests()) {
        out << request.path;
        if (request.cmd) out << " " << *request.cmd;
        out << "\n";
    }
    if (!out) std::cerr << "quv-sample-backend: cannot write " << file << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::cerr << "usage: quv-sample-backend [--school FILE] [--port-file FILE] [--edition NAME] "
                     "[--sessions FILE] [--log FILE] [--partner-circles]\n";
        return 2;
    }
    // The stop signals are taken by sigwait below; blocked before the
    // server's threads start, so none of them is interrupted by one.
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    pid_t starter = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != starter) return 0;

    if (!options.edition.empty()) platform::Bundle::main().overrideInfo("CFBundleName", options.edition);
    std::filesystem::path file = options.school.empty() ? quv::test::SampleSchool::defaultFile() : options.school;
    auto school = quv::test::SampleSchool::load(file);
    if (!school) return 1;
    if (!options.sessions.empty()) school->keepSessionsIn(options.sessions);

    quv::test::TestBackend backend;
    school->serveOn(backend);
    // The partner site and the outside circles, one back end per port.
    std::shared_ptr<quv::test::TestBackend> site, outside, unused;
    if (options.partnerCircles) {
        const auto& bundle = platform::Bundle::main();
        const bool onePort = loopbackPort(bundle.settingString(quv::settings::kOutsideCircleServiceURL)) ==
                             loopbackPort(bundle.settingString(quv::settings::kPartnerShareHostURL));
        site = backendAt(quv::settings::kPartnerShareHostURL);
        outside = onePort ? site : backendAt(quv::settings::kOutsideCircleServiceURL);
        // Where one of them cannot listen, its routes go to a back end nobody asks.
        if (!site || !outside) unused = std::make_shared<quv::test::TestBackend>();
        if (site || outside) school->servePartnerCirclesOn(site ? *site : *unused, outside ? *outside : *unused);
    }
    std::cout << backend.baseUrl() << std::endl;
    if (!options.portFile.empty() && !writePortFile(options.portFile, backend.port())) {
        std::cerr << "quv-sample-backend: cannot write " << options.portFile << "\n";
        return 1;
    }
    int received = 0;
    sigwait(&stops, &received);
    if (!options.log.empty()) writeLog(options.log, backend);
    return 0;
}
