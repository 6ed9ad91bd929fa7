#pragma once
// What both album grids share: the ticked assets of an opening with the
// minimum and maximum limits, the done and preview buttons and their states,
// the summary text of an album, and the lists of a preview in the photo
// browser (the pictures and whether each is still ticked).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {
class Asset;
class AssetsGroup;
class PhotoBrowserPhoto;
enum class AssetsFilter;
}  // namespace platform
namespace platform::ui {
class Button;
class Control;
class Image;
struct Color;
}  // namespace platform::ui

namespace quv {

// The selected assets of one opening in tick order, compared by URL text.
using SelectedAssets = std::vector<std::shared_ptr<platform::Asset>>;

class NLAssetSelection {
public:
    static constexpr int kDoneTag = 1080;
    static constexpr int kPreviewTag = 1090;

    virtual ~NLAssetSelection() = default;

    std::shared_ptr<SelectedAssets> selectedAssets;
    bool allowsMultipleSelection = false;
    bool limitsMinimumNumberOfSelection = false;
    bool limitsMaximumNumberOfSelection = false;
    uint64_t minimumNumberOfSelection = 0;
    uint64_t maximumNumberOfSelection = 0;

    std::shared_ptr<platform::ui::Button> doneBtn() const { return doneBtn_; }
    std::shared_ptr<platform::ui::Button> previewBtn() const { return previewBtn_; }

    // Position in the set by URL text, -1 when absent.
    static long indexOfAsset(const std::shared_ptr<platform::Asset>& asset, const SelectedAssets& set);
    bool isAssetSelected(const std::shared_ptr<platform::Asset>& asset) const;
    uint64_t selectedCount() const { return selectedAssets ? selectedAssets->size() : 0; }
    // NO only with multiple selection and the maximum on and reached.
    bool canSelecedMaxPhoto() const;
    void alertToTouchDoneBtn() const;
    void updateToolbarButtons();
    void updateToolbarButtonsForPreviewMode();
    void updateDoneBtnTitleAndWidth(uint64_t count);

    static platform::AssetsFilter filterOf(int filterType);
    // "共%lu张照片，%lu个视频", "共%lu张照片" ("无照片") or "共%lu个视频" by the filter.
    static std::string summaryText(platform::AssetsGroup& group, int filterType);

protected:
    // The buttons of the bar, with their looks; the actions are the grid's.
    void makeToolbarButtons(const platform::ui::Rect& doneFrame);
    void setButtonsEnabled(bool enabled);
    // The width the done button is placed against.
    virtual double toolbarWidth() const = 0;
    // A tick or an untick of one asset; false when the untick found nothing.
    void assetTicked(const std::shared_ptr<platform::Asset>& asset);
    bool assetUnticked(const std::shared_ptr<platform::Asset>& asset);

    // The preview's lists, made from the ticked assets.
    bool startPreview();
    bool inPreview() const { return photosInPreview_.has_value() && selectionsInPreview_.has_value(); }
    void applyPreviewUnticks();
    void endPreview();
    long previewCount() const;
    std::shared_ptr<platform::PhotoBrowserPhoto> previewPhoto(long index) const;
    bool previewSelected(long index) const;
    // Stores the new state; false for an index out of the preview.
    bool previewSelectionChanged(long index, bool selected);

    std::shared_ptr<platform::ui::Button> doneBtn_, previewBtn_;
    std::string doneBtnTitle_;

private:
    void applyButtonRule(uint64_t count);
    std::optional<std::vector<std::shared_ptr<platform::PhotoBrowserPhoto>>> photosInPreview_;
    std::optional<std::vector<bool>> selectionsInPreview_;
    uint64_t validSelectedCountInPreview_ = 0;
};

}  // namespace quv
