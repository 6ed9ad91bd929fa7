#pragma once
// The Orvin home's teaching videos: the back end's video page in the in-app
// browser, as high as the space between the navigation bar and the tab bar.
// Its address follows the sign-in state (videoAddress). Main thread only.
#include <string>

#include "web/BaseWebViewController.h"

namespace quv {

class OvVideoViewController : public BaseWebViewController {
public:
    static constexpr const char* kClassName = "OvVideoViewController";

    void viewDidLoad() override;

    // The video page for the current sign-in state: the signed-in role's
    // id, type, area and school (the area percent-encoded), or user 0.
    static std::string videoAddress();
};

}  // namespace quv
