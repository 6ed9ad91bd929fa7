#pragma once
// The album screens on a main window over a virtual clock, driven through
// the event layer, against the sample school served in-process on the
// loopback back end, signed in as the sample teacher; the photo library is
// the small library fixture and the camera takes a picture file.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/support/Outcome.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"

namespace quv::test {

// The texts of the prompts now shown over the windows and views.
inline std::vector<std::string> overlayTexts() {
    return progressOverlayTexts(overlayIsShown);
}
inline bool overlayShows(const std::string& text) {
    return textsHold(overlayTexts(), text);
}

// Whether a spinner prompt covers the view (it takes the touches meant for what lies below).
inline bool spinnerIn(platform::ui::View& view) {
    return !progressOverlays(overlayIsShown, &view).empty();
}

class AlbumScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        serveSchoolAs("");
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    }
    void TearDown() override {
        platform::ImagePickerController::setCameraPictureFile({});
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
    }

    // Serves a fresh sample school in the edition (the running one for ""),
    // whose paths and envelope it speaks, and signs the teacher in.
    void serveSchoolAs(const std::string& edition) {
        if (!edition.empty()) runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(1);
    }
    // Signs in the sample account of the role type through the login command.
    void signIn(int roleType) {
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(roleType, &failure)) << failure;
        letTimePass();
    }
};

}  // namespace quv::test
