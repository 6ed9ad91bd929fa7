#pragma once
// The real web engine for the window: a GTK web view in an off-screen
// window, whose page is shown in the web view as a picture taken after each
// load and each script, and whose links a tap on that picture follows.
// Built only with the CMake option QUV_WEBKIT (then QUV_WEBKIT is defined as
// 1); no test needs it, and every web view keeps the headless engine unless
// install() succeeded.
//
// The engine cannot tell in which frame a page's own navigation happens, so
// it reports such a navigation as a frame's (mainFrame false), with the
// address of the page shown as its source. The exception are the schemes
// given to install(): their navigations are held until the engine knows the
// frame (the main frame's or not), are then put to the web view's delegate
// and never load. The application's own loads are the main frame's.
//
// Everything the engine keeps (cookies, cache) lives in memory only; a
// sign-out that clears the shared cookie store (WebStorage.h) clears the
// engine's cookies before its next load. Local files load only from the
// resources or the sandbox.
//
// Main thread only. The engine's events run when pumpEvents() is called and
// while the engine waits for a script's result.
#include <string>
#include <vector>

namespace platform::webkit {

// Whether the engine can run here (GTK found a display); when it can, every
// web view made from now on gets it (until WebEngine::setFactory installs
// another). `frameAwareSchemes` as above; those of the first call stay.
bool install(const std::vector<std::string>& frameAwareSchemes);
// Whether install() succeeded.
bool isInstalled();
// Runs the engine's ready events without waiting; whether any ran.
bool pumpEvents();

}  // namespace platform::webkit
