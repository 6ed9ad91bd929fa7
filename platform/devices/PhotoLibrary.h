#pragma once
// The photo library on this machine: a folder ("PhotoLibrary" under the
// sandbox's root unless another is named) with one sub-folder per album,
// the folder "Camera Roll" being the camera roll. JPEG and PNG files are
// photos (date and orientation from EXIF, else the file's time); ".mov",
// ".mp4" and ".m4v" files are videos with the duration their header gives.
//
// Albums are read off the main thread and delivered one by one on the main
// queue, in a fixed order of kinds (saved photos, photo stream, user albums
// by name, events, faces; only the camera roll and user albums have folders
// here; walks asked one after another deliver in that order), each with its assets already read, so nothing a delivered
// album holds changes afterwards. Names and asset URLs never lead out of the folder: links out of it are skipped, and
// an asset URL resolves only to a file inside it. A library whose authorisation (platform::MediaSources) is restricted
// or denied refuses to enumerate.
//
// Saving a picture writes it into the camera roll off the main thread and
// reports the outcome on the main queue.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}
namespace platform::dispatch {
class Queue;
}

namespace platform {

enum class AssetType { Photo, Video };
enum class AssetsFilter { All, Photos, Videos };
// The kinds of album, as bits to combine.
enum AssetsGroupType : unsigned {
    AssetsGroupLibrary = 1u << 0,
    AssetsGroupAlbum = 1u << 1,
    AssetsGroupEvent = 1u << 2,
    AssetsGroupFaces = 1u << 3,
    AssetsGroupSavedPhotos = 1u << 4,
    AssetsGroupPhotoStream = 1u << 5,
    AssetsGroupAll = 0xFFFFFFFFu,
};

// The stored file of an asset: what the library can tell and read of it.
class AssetRepresentation {
public:
    AssetRepresentation(std::filesystem::path file, std::string url, int64_t size, ui::Size dimensions,
                        std::string uti);
    // The asset's URL text (our own scheme).
    const std::string& url() const { return url_; }
    // Byte size of the file.
    int64_t size() const { return size_; }
    // Stored pixel size (before orientation); zero for videos.
    ui::Size dimensions() const { return dimensions_; }
    // "public.jpeg", "public.png", "com.apple.quicktime-movie" or "public.mpeg-4".
    const std::string& UTI() const { return uti_; }
    // Up to `length` bytes from `offset`; empty when the file cannot be read.
    std::string getBytes(int64_t offset, int64_t length) const;
    // The picture fitted into the screen's pixels, upright; nullptr when it
    // cannot be decoded.
    std::shared_ptr<ui::Image> fullScreenImage() const;
    // The whole picture with its orientation; nullptr when it cannot be decoded.
    std::shared_ptr<ui::Image> fullResolutionImage() const;

private:
    std::filesystem::path file_;
    std::string url_;
    int64_t size_;
    ui::Size dimensions_;
    std::string uti_;
};

class Asset {
public:
    Asset(AssetType type, std::filesystem::path file, std::string url, int64_t size, ui::Size dimensions,
          std::string uti, Date creationDate, double duration);

    AssetType type() const { return type_; }
    const std::string& url() const { return representation_->url(); }
    // The date the picture was taken (EXIF), else the file's time.
    Date creationDate;
    // Seconds; 0 for photos.
    double duration = 0;
    std::shared_ptr<const AssetRepresentation> defaultRepresentation() const { return representation_; }
    // A square, centre-cropped thumbnail of 150 x 150 pixels; a video's is a
    // dark tile. nullptr when the picture cannot be decoded.
    std::shared_ptr<ui::Image> thumbnail() const;
    // The whole picture, upright, its longer side 300 pixels at most.
    std::shared_ptr<ui::Image> aspectRatioThumbnail() const;

private:
    AssetType type_;
    std::shared_ptr<const AssetRepresentation> representation_;
};

class AssetsGroup {
public:
    AssetsGroup(std::string name, AssetsGroupType type, std::vector<std::shared_ptr<Asset>> assets);
    const std::string& name() const { return name_; }
    AssetsGroupType type() const { return type_; }
    // Limits what numberOfAssets, posterImage and enumerateAssets see.
    void setAssetsFilter(AssetsFilter filter) { filter_ = filter; }
    AssetsFilter filter() const { return filter_; }
    long numberOfAssets() const;
    // The thumbnail of the last asset under the filter; nullptr for none.
    std::shared_ptr<ui::Image> posterImage() const;
    // The assets under the filter, oldest first.
    std::vector<std::shared_ptr<Asset>> assets() const;

private:
    std::string name_;
    AssetsGroupType type_;
    AssetsFilter filter_ = AssetsFilter::All;
    std::vector<std::shared_ptr<Asset>> all_;
};

class PhotoLibrary : public std::enable_shared_from_this<PhotoLibrary> {
public:
    static constexpr const char* kDefaultFolderName = "PhotoLibrary";
    static constexpr const char* kCameraRollFolder = "Camera Roll";
    static constexpr const char* kURLPrefix = "quv-assets-library://asset/";
    // The thumbnail reader's bound: at most 16 reads of this many bytes.
    static constexpr int64_t kThumbnailReadChunk = 1 << 20;
    static constexpr int kThumbnailReadLimit = 16;

    // The library of the current sandbox (new in every test case).
    static std::shared_ptr<PhotoLibrary> sharedPhotoLibrary();

    PhotoLibrary();
    explicit PhotoLibrary(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path cameraRoll() const { return folder_ / kCameraRollFolder; }

    // Delivers on the main queue every album of the kinds asked for, then
    // nullptr once the walk has ended; or, when the library may not be read,
    // only the failure with its description ("User denied access", "Global
    // denied access").
    using GroupBlock = std::function<void(std::shared_ptr<AssetsGroup> group)>;
    using FailureBlock = std::function<void(const std::string& error)>;
    void enumerateGroups(unsigned types, GroupBlock block, FailureBlock failure);

    // The asset a URL text names, when it is a file of this library; nullptr
    // for any other text. Reads the file's facts on the calling thread.
    std::shared_ptr<Asset> assetForURL(const std::string& url) const;
    // The URL text of a file inside the library ("" for any other path).
    std::string urlForFile(const std::filesystem::path& file) const;

    // An upright thumbnail whose longer side is at most `maxPixelSize`
    // pixels; nullptr for a video, a picture that cannot be decoded, or a
    // file beyond the reader's bound (kThumbnailReadLimit reads).
    static std::shared_ptr<ui::Image> thumbnail(const Asset& asset, double maxPixelSize);

    // No error (nullopt) once the picture is in the camera roll, else why not.
    using SaveCompletion = std::function<void(const std::optional<std::string>& error)>;
    // Writes the picture as a PNG file into the camera roll; the completion
    // runs on the main queue either way.
    void saveImage(std::shared_ptr<ui::Image> image, SaveCompletion completion);

private:
    std::filesystem::path folder_;
    // Walks run one after another, so albums arrive in the order asked for.
    std::shared_ptr<dispatch::Queue> walks_;
};

}  // namespace platform
