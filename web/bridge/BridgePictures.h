#pragma once
// What the bridge's picture commands share: picking from the library or the
// camera into the web view's held pictures, uploading them one after another
// and answering the page with their addresses, and saving a page's picture
// into the photo album. Main thread, apart from the conversion and the
// upload, which answer on the main thread and only a web view still there.
#include <memory>
#include <string>

namespace platform {
class WebView;
}

namespace quv::QuvJSBridge {

struct BridgeState;

inline constexpr const char* kNothingToUploadText = "没有可上传的图片";
inline constexpr const char* kUploadingText = "正在上传…";
inline constexpr const char* kUploadFailedText = "上传失败";
inline constexpr const char* kSavingText = "正在保存图片...";
inline constexpr const char* kBadPictureAddressText = "图片地址有误，无法保存该图片";
inline constexpr const char* kSaveFailedText = "保存失败";
inline constexpr const char* kSavedText = "保存成功";
// The library picker's limit when a command names none.
inline constexpr int kDefaultPictureCount = 10;

// The library picker's limit for the count an address names.
inline int pictureLimit(int count) {
    return count == 0 ? kDefaultPictureCount : count;
}

// The sheet of "拍照", "从相册选择" and "取消" over the web view.
void capturePhoto(const std::shared_ptr<platform::WebView>& web);
// The camera, after its permission; the picture goes to the held ones and up.
void takeCamera(const std::shared_ptr<platform::WebView>& web);
// The multi-photo picker for the pictures still allowed; its pictures go to
// the held ones, in the picker's order, and up.
void choosePictureFromAlbum(const std::shared_ptr<platform::WebView>& web);
// Uploads the held pictures and answers uploadImage([originals],[thumbnails]).
void uploadPhotoToServers(const std::shared_ptr<platform::WebView>& web);
// Fetches an http(s) picture and writes it into the photo album, with the
// album's answer as a prompt of the page's; anything else gets
// kBadPictureAddressText.
void savePictureAt(const std::shared_ptr<BridgeState>& state, const std::string& address, bool showSaving);

}  // namespace quv::QuvJSBridge
