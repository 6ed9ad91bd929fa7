#pragma once
// The multi-photo picker over the small library fixture, opened as a
// composing screen opens it, on a main window over a virtual clock and
// driven through the event layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "images/DataManager.h"
#include "images/ImagePickerCells.h"
#include "images/ImagePickerScreens.h"
#include "images/NbImagePickerViewController.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/views/ViewsFixture.h"

namespace quv::test {

// Records what the picker hands back.
struct PickerResults : NbImagePickerViewControllerDelegate {
    struct Call {
        std::vector<AssetModelPtr> assets;
        bool sync = false;
        bool original = false;
    };
    void SelectImagesFromSysAblum(NbImagePickerViewController&, std::vector<AssetModelPtr> arrayOfAsset,
                                  bool isSyncClassAlbum, bool isOriginal) override {
        calls.push_back({std::move(arrayOfAsset), isSyncClassAlbum, isOriginal});
    }
    std::vector<Call> calls;
};

// The file name an asset model was read from.
inline std::string fileOf(const AssetModelPtr& model) {
    const std::string& url = model->asset->url();
    return url.substr(url.rfind('/') + 1);
}

class PickerTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        results = std::make_shared<PickerResults>();
    }

    // Opens the picker as the composing screens do and waits until the grid
    // shows its album.
    std::weak_ptr<NbImagePickerViewController> open(int64_t limit, bool waitForAlbum = true) {
        auto made = platform::ui::ViewController::make<NbImagePickerViewController>();
        made->setMaxCountOfSelected(limit);
        made->setSelectImageDelegate(results);
        made->show();
        std::weak_ptr<NbImagePickerViewController> weak = made;
        made.reset();
        if (waitForAlbum) {
            WAIT_FOR(grid() && grid()->groupModel());
        }
        letTimePass(400);
        return weak;
    }
    std::shared_ptr<NbImagePickerViewController> picker() {
        for (const auto& w : platform::ui::Window::windows()) {
            if (auto p = std::dynamic_pointer_cast<NbImagePickerViewController>(w->rootViewController())) return p;
        }
        return nullptr;
    }
    std::shared_ptr<SelectImagesViewController> grid() {
        auto p = picker();
        return p ? std::dynamic_pointer_cast<SelectImagesViewController>(p->topViewController()) : nullptr;
    }
    // The tile of a photo of the grid (section 0 in the plain grid).
    std::shared_ptr<SelectImageViewCell> tile(long item, long section = 0) {
        auto g = grid();
        g->collectionView()->layoutIfNeeded();
        auto ip = platform::ui::IndexPath::forItem(item, section);
        g->collectionView()->scrollToItemAtIndexPath(ip, 0, false);
        g->collectionView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<SelectImageViewCell>(g->collectionView()->cellForItemAtIndexPath(ip));
    }
    void tick(long item, long section = 0) {
        auto cell = tile(item, section);
        ASSERT_NE(cell, nullptr) << item << " of " << section;
        ASSERT_TRUE(tap(*cell->selectedButton)) << item << " of " << section;
        letTimePass(600);
    }
    // The numbers the ticks of the plain grid show ("" for no tick).
    std::vector<std::string> tickNumbers() {
        std::vector<std::string> out;
        const long n = grid()->collectionView()->numberOfItemsInSection(0);
        for (long i = 0; i < n; ++i) {
            auto cell = tile(i);
            const auto& button = *cell->selectedButton;
            out.push_back(button.isSelected() ? button.titleForState(platform::ui::StateSelected).value_or("?") : "");
        }
        return out;
    }
    std::vector<std::string> selectedFiles() {
        std::vector<std::string> out;
        for (const auto& m : DataManager::sharedDataManager()->selectedAssetArray) out.push_back(fileOf(m));
        return out;
    }
    // Taps the only button of the visible alert away; its message.
    std::optional<std::string> dismissAlert() {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        if (alerts.empty()) return std::nullopt;
        auto message = alerts.back()->message();
        auto ok = platform::ui::EventInjector::findByText("确定", alerts.back().get());
        if (ok) tap(*ok);
        letTimePass(600);
        return message;
    }

    std::shared_ptr<PickerResults> results;
};

}  // namespace quv::test
