#pragma once
// The hold-to-talk button of the input bars: titled "按住说话", "释放发送"
// while held. It reports what the finger does as a record status.
#include <functional>
#include <memory>

namespace platform::ui {
class Button;
}

namespace quv {

// What the finger on a hold-to-talk button did.
enum RecordStatus : int {
    RecordBegin = 0,      // pressed: start recording
    RecordFinish = 1,     // released inside: send
    RecordCancel = 2,     // released outside: drop
    RecordDragExit = 3,   // moved out (release would cancel)
    RecordDragEnter = 4,  // moved back in
};

// Who hears what the finger on a hold-to-talk button does.
class RecordStatusListener {
public:
    virtual ~RecordStatusListener() = default;
    // A RecordStatus.
    virtual void recordWithStatus(int status) = 0;
};

// A hold-to-talk button telling `status` each event, in the order they
// happen (a cancelled touch ends as RecordCancel).
std::shared_ptr<platform::ui::Button> makeHoldToTalkButton(std::function<void(int status)> status);
// The same, telling the listener (held weakly).
std::shared_ptr<platform::ui::Button> makeHoldToTalkButton(std::weak_ptr<RecordStatusListener> listener);

}  // namespace quv
