// The local sample back end: serves the sample school on a free loopback
// port until it is stopped (SIGTERM, SIGINT or SIGHUP).
//
//   quv-sample-backend [--school FILE] [--port-file FILE] [--edition NAME] [--sessions FILE] [--log FILE]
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
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Bundle.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestBackend.h"

namespace {

struct Options {
    std::filesystem::path school;
    std::filesystem::path portFile;
    std::string edition;
    std::filesystem::path sessions;
    std::filesystem::path log;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
                     "[--sessions FILE] [--log FILE]\n";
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
