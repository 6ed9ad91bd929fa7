#pragma once
// The one picture source of the composers. A composer names its limits (how
// many pictures it holds at most and how many it holds now, what it says once
// it is full), how the camera opens and what is done to the picture taken,
// and how the library's picks are prepared; it then opens the sources through
// the source and hears "attached" once per pick, with the pictures in the
// order they were picked, and "cancelled" when the camera or the system's
// album closes without a picture. The source is the delegate of every picker
// it opens and closes the camera and the album itself; no composer is a
// picker's delegate.
//
// The composer keeps its source (a member); the pickers and the preparations
// hold it weakly, so nothing is heard once the composer has gone. A source
// does not cap what it hands over: the composer keeps what fits. Main thread
// only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "images/CameraCapture.h"
#include "images/ImagePickerModels.h"

namespace platform {
class ImagePickerController;
enum class MediaSourceType;
}  // namespace platform

namespace platform::ui {
class Image;
class View;
class ViewController;
}  // namespace platform::ui

namespace quv {

class NbImagePickerViewController;
class ProgressHudSlot;

class PictureSource {
public:
    using Picture = std::shared_ptr<platform::ui::Image>;
    using Pictures = std::vector<Picture>;

    // Where a pick came from.
    enum class From {
        Camera,
        // The system's picker of one saved photo.
        Album,
        // The multi-photo picker.
        Library,
    };

    // The spinner while the library's picks are prepared.
    struct Busy {
        enum class Over {
            Nothing,
            // Over `view`, hidden there (while it lasts) when they are ready.
            View,
            // Over the windows, hidden when they are ready; a source that goes (with its
            // composer) takes it along.
            Windows,
        };
        Over over = Over::Nothing;
        std::weak_ptr<platform::ui::View> view;
        // Shown only when at least this many were picked.
        size_t least = 0;
    };

    struct Limits {
        // The most pictures the composer holds; the multi-photo picker offers what is left.
        int64_t most = 1;
        // How many it holds now; none: nothing yet.
        std::function<size_t()> held;
        // What the composer says, once it holds `most`, instead of offering the sources, opening one
        // (the camera after its gate) or handing the camera's picture over. Without it, the sources
        // open whatever is held.
        std::function<void()> whenFull;

        // The camera's gate; where it lets the camera open, `cameraOpening` runs just before it shows.
        CameraCapture::Gate gate;
        std::function<void()> cameraOpening;
        // The camera's square editing step; the edited picture is handed over.
        bool cameraEdits = false;
        // What is done to the picture of the camera or the album before it is handed over.
        CameraCapture::Finish finish = CameraCapture::Finish::AsTaken;
        // The camera's picture fitted within a square of that many points; 0: as it is.
        double fitWithin = 0;
        // The camera's picture prepared as it is sent (PicturePreparation) off the main thread, and
        // handed over once the camera has closed.
        bool preparedAfterClosing = false;

        // The library's picks: the spinner while they are prepared, and whether the multi-photo
        // picker's pick of nothing is prepared and handed over (as no pictures) as well.
        Busy busy;
        bool emptyPicksToo = false;
    };

    struct Heard {
        std::function<void(const Pictures& pictures, From from)> attached;
        std::function<void()> cancelled;
    };

    static std::shared_ptr<PictureSource> make(Limits limits, Heard heard);
    ~PictureSource();
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;

    const Limits& limits() const { return limits_; }
    void setMost(int64_t most) { limits_.most = most; }
    bool isFull() const;
    // When full and the composer named what it says then, says it and gives true.
    bool refuseWhenFull();

    // The sheet "选择资源图片" over the screen's view, unless full; its camera is presented by the screen.
    void offerSources(platform::ui::ViewController& screen, const CameraCapture::SourceSheet& sheet);
    // The camera through its gate, presented by `presenter`.
    void openCamera(platform::ui::ViewController& presenter);
    // The system's picker of one photo from that source (with its square editing step or not; the
    // original picture is handed over), presented by `presenter`; it is returned.
    std::shared_ptr<platform::ImagePickerController> openAlbum(platform::ui::ViewController& presenter,
                                                               platform::MediaSourceType source, bool edits);
    // The multi-photo picker for what is left, unless full.
    void openLibrary();
    // What the multi-photo picker picked, prepared and handed over.
    void libraryPicked(const std::vector<AssetModelPtr>& items, bool isOriginal);

private:
    struct Pickers;
    PictureSource(Limits limits, Heard heard);
    int64_t room() const;
    void handOver(const Pictures& pictures, From from);

    Limits limits_;
    Heard heard_;
    std::shared_ptr<Pickers> pickers_;
    // The window spinner of the library's picks.
    std::shared_ptr<ProgressHudSlot> busyPrompts_;
};

}  // namespace quv
