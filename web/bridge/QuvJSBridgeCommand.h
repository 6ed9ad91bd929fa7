#pragma once
// Where the bridge's commands plug in: one handler per command, each in the
// file of its command group under web/bridge/, registered by the command's
// number:
//
//   // web/bridge/PageCommands.cpp
//   namespace quv::QuvJSBridge {
//   namespace {
//   void alertCommand(const Invocation& call) { ... call.json->value ... }
//   }  // namespace
//   QUV_BRIDGE_COMMAND(kAlert, alertCommand)
//   }  // namespace quv::QuvJSBridge
//
// The dispatcher has done the common part before a handler runs: the
// navigation was allowed (`mayAct`), the held pictures were emptied, and
// the payload was decoded and parsed as the command's row says:
//
//   command                                  the handler gets
//   uploadImage, uploadImageCamera, camera   address.count
//   getClasses, close, getCurrentLocation,   nothing more
//     getWifiSSID
//   alert                                    json: an object
//   share                                    address.destination; json: an object, or null when
//                                            the payload is no JSON object (the handler shows
//                                            kFormatErrorText when its own checks let it)
//   nav                                      json: an array
//   image/save                               text: the decoded address, not blank
//   image/saveByImgId, token                 text: the payload as written (may be empty)
//   userinfo, call, update, openwebview      json: an object
//
// A payload that is not Base64 of UTF-8 text shows kDecodeFailedText; one
// that decodes blank ends silently for nav, image/save, userinfo, call,
// update and openwebview; one that is not JSON of the command's kind shows
// kFormatErrorText for alert and nav and ends silently for userinfo, call,
// update and openwebview. In all these cases no handler runs, and the
// command's number is still the dispatcher's result. A command without a
// handler takes its address and does nothing.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "web/bridge/QuvJSBridge.h"

namespace quv::QuvJSBridge {

struct Invocation {
    // The web view the page runs in, and the bridge's state of it.
    std::shared_ptr<platform::WebView> webView;
    std::shared_ptr<BridgeState> state;
    // The address as recognised (command, count, destination, raw payload).
    BridgeAddress address;
    // The payload's text (see the table above).
    std::string text;
    // The parsed payload (see the table above).
    std::shared_ptr<const nlohmann::json> json;

    // The presenting screen, when the host set one and it is still there.
    std::shared_ptr<platform::ui::ViewController> presenter() const;
};

using CommandHandler = std::function<void(const Invocation& call)>;

// Registers the command's handler (at static initialisation); a later
// registration replaces an earlier one. Always true.
bool registerCommand(unsigned command, CommandHandler handler);
// Puts in a handler and answers the one it replaces (tests record commands
// with it and put the real one back).
CommandHandler exchangeCommand(unsigned command, CommandHandler handler);

}  // namespace quv::QuvJSBridge

// Registers a handler for a command (inside namespace quv::QuvJSBridge, in
// the command's .cpp).
#define QUV_BRIDGE_COMMAND(command, handler)                                                                       \
    namespace {                                                                                                    \
    [[maybe_unused]] const bool quvBridgeCommand##command = ::quv::QuvJSBridge::registerCommand(command, handler); \
    }
