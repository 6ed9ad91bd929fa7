/*
 * Writes each prompt down as a line of text instead of showing it, so a test can compare what came
 * up and in what order. The show methods and note go through record, which also checks the thread,
 * while makeAlert hands out a RecordingAlert that reports back once it is presented. One mutex
 * guards the whole record, and readers get copies.
 */
#include "tests/support/RecordingPrompts.h"

#include "platform/foundation/RunLoop.h"

namespace quv::test {
namespace {

// Points back weakly: the prompts keep the last alert alive, and a strong pointer here would close
// a cycle.
class RecordingAlert : public RoadAlert {
public:
    RecordingAlert(std::weak_ptr<RecordingPrompts> prompts, std::optional<std::string> title, std::string message,
                   std::weak_ptr<RoadAlertDelegate> delegate, std::vector<std::string> buttons, int64_t tag)
        : RoadAlert(std::move(title), std::move(message), std::move(delegate), std::move(buttons), tag),
          prompts_(std::move(prompts)) {}

protected:
    // Making an alert only counts it; its line is written when it is presented, and not at all if
    // the prompts are gone by then.
    void present() override {
        if (auto prompts = prompts_.lock()) prompts->note("alert:" + message());
    }

private:
    std::weak_ptr<RecordingPrompts> prompts_;
};

}  // namespace

std::shared_ptr<RecordingPrompts> RecordingPrompts::install() {
    auto prompts = std::make_shared<RecordingPrompts>();
    RoadPrompts::install(prompts);
    return prompts;
}

void RecordingPrompts::record(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // One line from another thread clears the flag for good; clear() does not set it again, and a
    // test's own note() counts too.
    if (!platform::RunLoop::isMainThread()) allOnMain_ = false;
    shown_.push_back(line);
}

void RecordingPrompts::note(const std::string& line) {
    record(line);
}

std::vector<std::string> RecordingPrompts::shown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
}

size_t RecordingPrompts::alertsMade() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return alertsMade_;
}

std::shared_ptr<RoadAlert> RecordingPrompts::lastAlert() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastAlert_;
}

bool RecordingPrompts::allOnMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return allOnMain_;
}

// Drops the lines only: the alert count, the last alert and the thread flag stay.
void RecordingPrompts::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.clear();
}

void RecordingPrompts::showProgressHud(const std::string& title, bool showLoading, bool canHide) {
    // Title "Wait" with loading on and hiding off gives "overlay:Wait:loading:stays".
    record("overlay:" + title + (showLoading ? ":loading" : "") + (canHide ? "" : ":stays"));
}

void RecordingPrompts::showProgressHudWithText(const std::string& text) {
    record("text:" + text);
}

void RecordingPrompts::showMultiLineProgressHub(const std::string& text) {
    record("multiline:" + text);
}

void RecordingPrompts::showPointsAlert(const std::string& points) {
    record("points:" + points);
}

void RecordingPrompts::showProgressHudInKeyWindow(int64_t alignment, const std::string& imageName,
                                                  const std::string& text) {
    record("icon:" + std::to_string(alignment) + ":" + imageName + ":" + text);
}

std::shared_ptr<RoadAlert> RecordingPrompts::makeAlert(const std::optional<std::string>& title,
                                                       const std::string& message,
                                                       std::weak_ptr<RoadAlertDelegate> delegate,
                                                       const std::vector<std::string>& buttonTitles, int64_t tag) {
    // weak_from_this needs an object owned by a shared_ptr, as install() makes it; otherwise the
    // alert's line would be lost.
    auto alert =
        std::make_shared<RecordingAlert>(weak_from_this(), title, message, std::move(delegate), buttonTitles, tag);
    std::lock_guard<std::mutex> lock(mutex_);
    ++alertsMade_;
    lastAlert_ = alert;
    return alert;
}

}  // namespace quv::test
