#pragma once
// What the picture pickers may ask the device before they open: whether the
// person allowed the client the photo library and the camera, which picture
// sources exist, which media each offers, and which cameras there are. On
// this machine the photo library is a folder and the camera delivers frames
// from picture files, so by default both exist, with photos and videos and a
// front and a rear camera, and nobody has been asked yet. Tests change any of
// it; everything is forgotten between test cases. Thread-safe.
#include <string>
#include <vector>

namespace platform {

enum class MediaAuthorization { NotDetermined, Restricted, Denied, Authorized };
enum class MediaSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class CameraDevice { Rear = 0, Front = 1 };

class MediaSources {
public:
    // The media type names the sources offer.
    static constexpr const char* kImage = "public.image";
    static constexpr const char* kMovie = "public.movie";

    static MediaAuthorization photoLibraryAuthorization();
    static void setPhotoLibraryAuthorization(MediaAuthorization status);
    static MediaAuthorization cameraAuthorization();
    static void setCameraAuthorization(MediaAuthorization status);

    // A source exists when it offers any media.
    static bool isSourceTypeAvailable(MediaSourceType source);
    static std::vector<std::string> availableMediaTypes(MediaSourceType source);
    // Empty: the source does not exist.
    static void setAvailableMediaTypes(MediaSourceType source, std::vector<std::string> types);
    static bool isCameraDeviceAvailable(CameraDevice device);
    static void setCameraDeviceAvailable(CameraDevice device, bool available);
};

}  // namespace platform
