#pragma once
// What a test may reach: the ports of 127.0.0.1 it opened itself, and one
// address that refuses every connection at once. TestMain installs the
// outbound guard (platform/foundation/OutboundGuard.h) over them: a request
// of the client to any other address fails at once, and so does the test,
// with a failure that names the address.
//
// Every test case starts with the information list's settings moved to the
// refusing address: each address of "QuvSettings" (the editions' servers,
// the partner site, the outside circles, the upload and statistics servers,
// the pages) keeps its path on 127.0.0.1:<refusing port>. The fixtures point
// the server at the test's own back end; a test that has another setting
// served points it at its own back end as well.
//
// Child processes keep to the same: a program a test starts (the client,
// the sample back end) reads its settings from a resources folder whose
// information list is the test's own (QUV_RESOURCES), and a child test run
// may reach the ports its parent opened.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace quv::test {

// A listener of the test's own on a port of 127.0.0.1 starts (TestBackend
// tells it) and stops; its port may be reached until it stops, and until the
// end of the test case that stopped it.
void portOpened(int port);
void portClosed(int port);
// A port the test opened another way (a back end it started as a child
// process): it may be reached until the test case ends.
void markPortOpened(int port);

// "http://127.0.0.1:<port>" and `path`: a port this process holds bound
// without listening for as long as it runs, so that a connection to it is
// refused at once. Where a test wants an address that never answers (a
// picture of a list, a page that cannot load, a server that is away).
std::string refusingAddress(const std::string& path = "", const std::string& scheme = "http");
int refusingPort();

// The settings with every address in them (a text that starts with "http://"
// or "https://", at any depth) moved to the refusing port of 127.0.0.1,
// keeping its scheme, path and query.
nlohmann::json withOwnAddresses(const nlohmann::json& settings);

// A copy of the main bundle's resources folder at `folder` whose information
// list has the test's own settings, for a program the test starts
// (QUV_RESOURCES); made once, returned as it is after that.
std::filesystem::path resourcesWithOwnSettings(const std::filesystem::path& folder);

// The environment variable, and its value, that tells a child test run the
// ports this one may reach.
constexpr const char* kParentPortsVariable = "QUV_TEST_PARENT_PORTS";
std::string reachablePortsText();

// Installs the guard and, around every test case, the settings and the
// ports it may reach; TestMain calls it.
void installAddressGuard();

}  // namespace quv::test
