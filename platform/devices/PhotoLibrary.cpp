/*
 * Serves a folder tree as a photo library: each subfolder is an album, and its picture and video
 * files are the assets. enumerateGroups walks the albums on a serial queue and delivers them on
 * the main queue, while assetForURL finds a single file again from the URL that urlForFile made;
 * both end in readAsset, which reads only the head of a file for its size, date or duration. Whole
 * files are read later, when a picture is asked for, through a reader with a size limit. Saved
 * pictures go into the camera roll folder as PNG files.
 */
#include "platform/devices/PhotoLibrary.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/devices/MediaSources.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Side in pixels of the square thumbnail, which is filled and cropped.
constexpr double kSquareThumbnail = 150;
// Side in pixels of the box that the uncropped thumbnail must fit into.
constexpr double kAspectThumbnail = 300;
// A video header is looked for in the first bytes only.
constexpr int64_t kVideoHeaderBytes = 1 << 20;

// Writes the picture; an error text when it could not.
std::optional<std::string> writeIntoCameraRoll(const fs::path& roll, const ui::Image& image) {
    const std::string bytes = image.pngData();
    if (bytes.empty()) return std::string("the picture could not be encoded");
    std::error_code error;
    fs::create_directories(roll, error);
    // An existing folder is not an error for create_directories, so repeated saves pass here. The
    // second test makes sure that the path really is a folder.
    if (error || !fs::is_directory(roll)) return "the camera roll cannot be written: " + roll.string();
    // Saves can run at the same time on the global queue; the shared counter gives two pictures of
    // the same millisecond different names.
    static std::atomic<uint64_t> counter{0};
    fs::path file;
    do {
        // Every round takes a new counter value, so a name left by an earlier run of the process
        // is passed over.
        file = roll / ("IMG_" + std::to_string(Clock::nowMillis()) + "_" + std::to_string(++counter) + ".png");
    } while (fs::exists(file, error));
    if (!sandbox::writeFileAtomically(file, bytes)) return "the picture could not be written: " + file.string();
    return std::nullopt;
}

// Reads up to `length` bytes and returns what was there: 512 bytes asked at offset 900 of a 1000
// byte file give 100. A bad range, a file that cannot be opened or an offset past the end gives an
// empty string.
std::string readRange(const fs::path& file, int64_t offset, int64_t length) {
    if (offset < 0 || length <= 0) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(offset);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(length), '\0');
    in.read(bytes.data(), length);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The whole file through the bounded reader: nullopt past the read limit or
// on a read error, with the console line the thumbnail maker writes.
std::optional<std::string> readBounded(const AssetRepresentation& representation) {
    std::string bytes;
    int reads = 0;
    for (int64_t offset = 0; offset < representation.size(); offset += PhotoLibrary::kThumbnailReadChunk) {
        // A file of exactly kThumbnailReadLimit chunks still passes; one byte more needs another
        // read and is refused.
        if (++reads > PhotoLibrary::kThumbnailReadLimit) {
            console::log("WARNING: Image " + representation.url() + " is too large for thumbnail extraction.");
            return std::nullopt;
        }
        std::string chunk = representation.getBytes(offset, PhotoLibrary::kThumbnailReadChunk);
        // The loop runs only while bytes should remain, so an empty chunk means a failed read, not
        // the end of the file. An empty file never enters the loop and gives an empty string.
        if (chunk.empty()) {
            console::log("ERROR: Failed to decode image " + representation.url() + ": the file cannot be read");
            return std::nullopt;
        }
        bytes += chunk;
    }
    return bytes;
}

// The upright picture scaled so that it fits `box` pixels (never enlarged).
std::shared_ptr<ui::Image> fittedInto(const std::shared_ptr<ui::Image>& image, ui::Size box) {
    if (!image || image->isPlaceholder()) return nullptr;
    const ui::Size upright = image->size();
    if (upright.width <= 0 || upright.height <= 0) return nullptr;
    // The smaller ratio makes both sides fit, and 1.0 prevents enlarging: 4000 x 3000 in a 300 box
    // gives 0.075 and thus 300 x 225.
    const double k = std::min({1.0, box.width / upright.width, box.height / upright.height});
    // A very thin picture could round to nothing: 10000 x 10 in a 300 box is 0.3 high, which is
    // raised to 1.
    const ui::Size target{std::max(1.0, std::round(upright.width * k)), std::max(1.0, std::round(upright.height * k))};
    return ui::Image::drawn(target, 1, [&](cairo_t* cr) { image->draw(cr, {{0, 0}, target}); });
}

// Decodes a picture file's bytes, a JPEG scaled down while its longer side
// stays at least `minLongSide` (0: full size).
std::shared_ptr<ui::Image> decodePicture(const std::string& bytes, int minLongSide) {
    const auto facts = ui::codec::probe(bytes);
    if (!facts) return nullptr;
    // Only a JPEG is decoded at reduced size. A PNG comes back at full size whatever minLongSide
    // says, so callers that need a limit scale the result themselves.
    if (facts->kind == ui::codec::PictureFacts::Kind::PNG || minLongSide <= 0) {
        auto image = ui::Image::fromData(bytes);
        return image && !image->isPlaceholder() ? image : nullptr;
    }
    ui::ImageOrientation orientation = ui::ImageOrientation::Up;
    // The orientation travels with the surface, so the image's size and drawing can take it into
    // account.
    cairo_surface_t* surface = ui::codec::decodeJPEGScaled(bytes, minLongSide, &orientation);
    if (!surface) return nullptr;
    return std::make_shared<ui::Image>(surface, 1, orientation);
}

// Stricter than readBounded: a file that has become shorter since the asset was read gives short
// chunks without an error, and the comparison with the recorded size catches that.
std::optional<std::string> readWhole(const AssetRepresentation& representation) {
    auto bytes = readBounded(representation);
    if (!bytes || static_cast<int64_t>(bytes->size()) != representation.size()) return std::nullopt;
    return bytes;
}

// Reads four bytes, highest first: 00 00 03 E8 gives 1000. The step through uint8_t stops a signed
// char from spreading its sign into the upper bits. The caller must make sure that i + 3 lies
// within the string.
uint32_t be32(const std::string& b, size_t i) {
    return (uint32_t(uint8_t(b[i])) << 24) | (uint32_t(uint8_t(b[i + 1])) << 16) | (uint32_t(uint8_t(b[i + 2])) << 8) |
           uint32_t(uint8_t(b[i + 3]));
}

// The duration an MP4/QuickTime movie header ("mvhd") states; 0 without one.
double movieDuration(const std::string& bytes) {
    for (size_t at = bytes.find("mvhd"); at != std::string::npos; at = bytes.find("mvhd", at + 1)) {
        const size_t body = at + 4;
        // 32 bytes reach to the end of the duration in the longer version 1 layout, so this one
        // test covers the reads of both branches.
        if (body + 32 > bytes.size()) return 0;
        const int version = uint8_t(bytes[body]);
        uint32_t timescale = 0;
        uint64_t duration = 0;
        // Version 1 has 64-bit creation and modification times and a 64-bit duration, which moves
        // the timescale from 12 to 20.
        if (version == 1) {
            timescale = be32(bytes, body + 20);
            duration = (uint64_t(be32(bytes, body + 24)) << 32) | be32(bytes, body + 28);
        } else {
            timescale = be32(bytes, body + 12);
            duration = be32(bytes, body + 16);
        }
        if (timescale == 0) return 0;
        // The timescale is in units per second: 4500 units at 600 are 7.5 seconds.
        return static_cast<double>(duration) / timescale;
    }
    return 0;
}

struct FileKind {
    AssetType type;
    const char* uti;
};

// Goes by the extension alone, in any letter case; the content is not looked at.
std::optional<FileKind> kindOf(const fs::path& file) {
    const std::string ext = text::toLower(file.extension().string());
    if (ext == ".jpg" || ext == ".jpeg") return FileKind{AssetType::Photo, "public.jpeg"};
    if (ext == ".png") return FileKind{AssetType::Photo, "public.png"};
    if (ext == ".mov") return FileKind{AssetType::Video, "com.apple.quicktime-movie"};
    if (ext == ".mp4" || ext == ".m4v") return FileKind{AssetType::Video, "public.mpeg-4"};
    return std::nullopt;
}

Date fileTime(const fs::path& file) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    if (ec) return Date();
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before its milliseconds are taken.
    const auto system = std::chrono::file_clock::to_sys(written);
    return Date::fromMillis(std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count());
}

// The asset of a file already known to lie inside the library; nullptr for
// a file of no known kind or a picture the decoders refuse to size.
std::shared_ptr<Asset> readAsset(const fs::path& file, std::string url) {
    const auto kind = kindOf(file);
    if (!kind) return nullptr;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    const auto size = static_cast<int64_t>(fs::file_size(file, ec));
    if (ec) return nullptr;
    Date date = fileTime(file);
    if (kind->type == AssetType::Video) {
        // A movie whose header lies beyond the first 1 MiB gets duration 0.
        const double duration = movieDuration(readRange(file, 0, std::min(size, kVideoHeaderBytes)));
        return std::make_shared<Asset>(AssetType::Video, file, std::move(url), size, ui::Size{}, kind->uti, date,
                                       duration);
    }
    // The header and EXIF block sit in the first bytes of the file.
    ui::Size dimensions;
    // When probe finds nothing, the asset keeps zero dimensions and the file's time.
    if (auto facts = ui::codec::probe(readRange(file, 0, std::min<int64_t>(size, 256 * 1024)))) {
        dimensions = {double(facts->width), double(facts->height)};
        if (facts->dateTimeOriginal) {
            static const DateFormatter exifDate("yyyy:MM:dd HH:mm:ss", "en_US_POSIX");
            // The time the picture was taken replaces the file's time only if it parses.
            if (auto taken = exifDate.parse(*facts->dateTimeOriginal)) date = *taken;
        }
    }
    return std::make_shared<Asset>(AssetType::Photo, file, std::move(url), size, dimensions, kind->uti, date, 0);
}

// The assets of one album folder, oldest first; entries that lead out of the
// library are skipped.
std::vector<std::shared_ptr<Asset>> readAlbum(const PhotoLibrary& library, const fs::path& album) {
    std::vector<std::shared_ptr<Asset>> assets;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty album instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(album, ec)) {
        const auto inside = sandbox::resolvedInside(entry.path(), library.folder());
        if (!inside) continue;
        // The file is read at its resolved place, but the URL comes from the entry's own path,
        // which has the album and name parts that urlForFile needs.
        if (auto asset = readAsset(*inside, library.urlForFile(entry.path()))) assets.push_back(std::move(asset));
    }
    std::stable_sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) {
        if (a->creationDate != b->creationDate) return a->creationDate < b->creationDate;
        // Directory order is unspecified; the URL decides between equal dates, so the order is the
        // same at each reading.
        return a->url() < b->url();
    });
    return assets;
}

}  // namespace

AssetRepresentation::AssetRepresentation(fs::path file, std::string url, int64_t size, ui::Size dimensions,
                                         std::string uti)
    : file_(std::move(file)), url_(std::move(url)), size_(size), dimensions_(dimensions), uti_(std::move(uti)) {}

std::string AssetRepresentation::getBytes(int64_t offset, int64_t length) const {
    return readRange(file_, offset, length);
}

std::shared_ptr<ui::Image> AssetRepresentation::fullScreenImage() const {
    const auto screen = ui::Screen::main();
    // The box is in pixels: a 320 x 480 screen at scale 2 gives 640 x 960, and a 4000 x 3000
    // picture ends up as 640 x 480.
    const ui::Size box{screen.bounds.size.width * screen.scale, screen.bounds.size.height * screen.scale};
    auto bytes = readWhole(*this);
    if (!bytes) return nullptr;
    return fittedInto(decodePicture(*bytes, static_cast<int>(std::max(box.width, box.height))), box);
}

std::shared_ptr<ui::Image> AssetRepresentation::fullResolutionImage() const {
    auto bytes = readWhole(*this);
    if (!bytes) return nullptr;
    return decodePicture(*bytes, 0);
}

Asset::Asset(AssetType type, fs::path file, std::string url, int64_t size, ui::Size dimensions, std::string uti,
             Date creationDate, double duration)
    : creationDate(creationDate),
      duration(duration),
      type_(type),
      representation_(
          std::make_shared<AssetRepresentation>(std::move(file), std::move(url), size, dimensions, std::move(uti))) {}

std::shared_ptr<ui::Image> Asset::thumbnail() const {
    if (type_ == AssetType::Video) {
        // No frame is read from a video; it gets a plain dark gray square.
        return ui::Image::drawn({kSquareThumbnail, kSquareThumbnail}, 1, [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            cairo_paint(cr);
        });
    }
    auto bytes = readWhole(*representation_);
    if (!bytes) return nullptr;
    auto image = decodePicture(*bytes, static_cast<int>(kSquareThumbnail));
    if (!image) return nullptr;
    const ui::Size upright = image->size();
    // The larger ratio covers the square and the rest is cropped evenly: a decoded 600 x 300
    // picture gives 0.5, is drawn 300 x 150 and starts at x -75. Unlike fittedInto, this also
    // enlarges small pictures.
    const double k = std::max(kSquareThumbnail / upright.width, kSquareThumbnail / upright.height);
    const ui::Size drawnSize{upright.width * k, upright.height * k};
    return ui::Image::drawn({kSquareThumbnail, kSquareThumbnail}, 1, [&](cairo_t* cr) {
        image->draw(cr,
                    {{(kSquareThumbnail - drawnSize.width) / 2, (kSquareThumbnail - drawnSize.height) / 2}, drawnSize});
    });
}

std::shared_ptr<ui::Image> Asset::aspectRatioThumbnail() const {
    if (type_ == AssetType::Video) return thumbnail();
    return PhotoLibrary::thumbnail(*this, kAspectThumbnail);
}

AssetsGroup::AssetsGroup(std::string name, AssetsGroupType type, std::vector<std::shared_ptr<Asset>> assets)
    : name_(std::move(name)), type_(type), all_(std::move(assets)) {}

// Applies the filter at each call and leaves all_ whole, so the filter can change at any time. The
// count and the poster follow it, as both start from this list.
std::vector<std::shared_ptr<Asset>> AssetsGroup::assets() const {
    if (filter_ == AssetsFilter::All) return all_;
    const AssetType wanted = filter_ == AssetsFilter::Photos ? AssetType::Photo : AssetType::Video;
    std::vector<std::shared_ptr<Asset>> out;
    for (const auto& asset : all_) {
        if (asset->type() == wanted) out.push_back(asset);
    }
    return out;
}

long AssetsGroup::numberOfAssets() const {
    return static_cast<long>(assets().size());
}

std::shared_ptr<ui::Image> AssetsGroup::posterImage() const {
    const auto list = assets();
    // The library sorts its albums oldest first, so the last asset is the newest that passes the
    // filter.
    return list.empty() ? nullptr : list.back()->thumbnail();
}

std::shared_ptr<PhotoLibrary> PhotoLibrary::sharedPhotoLibrary() {
    static SharedSlot<PhotoLibrary> slot;
    return slot.get();
}

PhotoLibrary::PhotoLibrary() : PhotoLibrary(sandbox::root() / kDefaultFolderName) {}

PhotoLibrary::PhotoLibrary(fs::path folder)
    : folder_(std::move(folder)), walks_(dispatch::serial("platform.photolibrary.walks")) {}

// Works on the path text alone, without the disk. Exactly an album and a file name must remain
// below the library folder: "Trip/a b.png" becomes the prefix plus "Trip/a%20b.png". Anything else
// gives an empty string.
std::string PhotoLibrary::urlForFile(const fs::path& file) const {
    const fs::path rel = file.lexically_relative(folder_);
    auto it = rel.begin();
    if (rel.empty() || it == rel.end() || std::distance(rel.begin(), rel.end()) != 2) return {};
    const std::string album = it->string();
    const std::string name = std::next(it)->string();
    if (album == ".." || album == "." || name == ".." || name == ".") return {};
    return std::string(kURLPrefix) + text::percentEncodeUnreserved(album) + "/" + text::percentEncodeUnreserved(name);
}

std::shared_ptr<Asset> PhotoLibrary::assetForURL(const std::string& url) const {
    if (!url.starts_with(kURLPrefix)) return nullptr;
    const std::string rest = url.substr(std::string_view(kURLPrefix).size());
    const size_t slash = rest.find('/');
    // The text is split before it is decoded, so an encoded slash (%2F) becomes part of a name and
    // never a separator.
    if (slash == std::string::npos || rest.find('/', slash + 1) != std::string::npos) return nullptr;
    const auto album = text::percentDecoded(rest.substr(0, slash));
    const auto name = text::percentDecoded(rest.substr(slash + 1));
    if (!album || !name) return nullptr;
    const fs::path folder = sandbox::safeChild(folder_, *album);
    if (folder.empty()) return nullptr;
    const fs::path file = sandbox::safeChild(folder, *name);
    if (file.empty()) return nullptr;
    // The names were checked as text; this checks where the file really lies, since a link could
    // lead out of the library.
    const auto inside = sandbox::resolvedInside(file, folder_);
    if (!inside) return nullptr;
    // The asset's URL is built anew from the path, so it has the standard encoding even if the
    // given one was spelled differently.
    return readAsset(*inside, urlForFile(file));
}

// On refusal only the failure block is called. Otherwise the group block gets the camera roll
// first, then the albums in path order, then nullptr as the end mark, even when there are no
// groups. Both blocks run on the main queue.
void PhotoLibrary::enumerateGroups(unsigned types, GroupBlock block, FailureBlock failure) {
    const auto status = MediaSources::photoLibraryAuthorization();
    if (status == MediaAuthorization::Denied || status == MediaAuthorization::Restricted) {
        const std::string error = status == MediaAuthorization::Denied ? "User denied access" : "Global denied access";
        dispatch::main().async([failure, error] {
            if (failure) failure(error);
        });
        return;
    }
    if (status == MediaAuthorization::NotDetermined) {
        // Asking for the groups counts as the permission prompt, answered with yes.
        MediaSources::setPhotoLibraryAuthorization(MediaAuthorization::Authorized);
    }
    // The strong reference keeps the library alive until the walk has finished.
    auto self = shared_from_this();
    walks_->async([self, types, block] {
        std::vector<fs::path> albums;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(self->folder_, ec)) {
            if (!sandbox::resolvedInside(entry.path(), self->folder_)) continue;
            // The camera roll is left out here because it is delivered separately, under its own
            // type.
            if (!entry.is_directory(ec) || entry.path().filename() == kCameraRollFolder) continue;
            albums.push_back(entry.path());
        }
        std::sort(albums.begin(), albums.end());
        auto deliver = [block](std::shared_ptr<AssetsGroup> group) {
            dispatch::main().async([block, group] {
                if (block) block(group);
            });
        };
        const fs::path roll = self->cameraRoll();
        if ((types & AssetsGroupSavedPhotos) && fs::is_directory(roll, ec) &&
            sandbox::resolvedInside(roll, self->folder_)) {
            deliver(std::make_shared<AssetsGroup>(kCameraRollFolder, AssetsGroupSavedPhotos, readAlbum(*self, roll)));
        }
        if (types & AssetsGroupAlbum) {
            for (const auto& album : albums) {
                deliver(std::make_shared<AssetsGroup>(album.filename().string(), AssetsGroupAlbum,
                                                      readAlbum(*self, album)));
            }
        }
        deliver(nullptr);
    });
}

std::shared_ptr<ui::Image> PhotoLibrary::thumbnail(const Asset& asset, double maxPixelSize) {
    const auto representation = asset.defaultRepresentation();
    // Written as a negation so that NaN is refused as well as sizes below 1.
    if (!representation || asset.type() != AssetType::Photo || !(maxPixelSize >= 1)) return nullptr;
    auto bytes = readBounded(*representation);
    if (!bytes) return nullptr;
    // The cap keeps the conversion to int in range, even for an infinite size.
    const double bound = std::min(maxPixelSize, 16384.0);
    return fittedInto(decodePicture(*bytes, static_cast<int>(bound)), {bound, bound});
}

void PhotoLibrary::saveImage(std::shared_ptr<ui::Image> image, SaveCompletion completion) {
    // All outcomes go through here, so the completion runs on the main queue also when there is no
    // picture. An empty optional means that the picture was saved.
    auto report = [completion](std::optional<std::string> error) {
        dispatch::main().async([completion, error] {
            if (completion) completion(error);
        });
    };
    if (!image) {
        report(std::string("no picture to save"));
        return;
    }
    const fs::path roll = cameraRoll();
    dispatch::global().async([roll, image, report] { report(writeIntoCameraRoll(roll, *image)); });
}

}  // namespace platform
