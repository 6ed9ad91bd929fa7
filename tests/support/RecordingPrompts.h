#pragma once
// Road prompts that record what the request road shows, in order, as short
// lines ("overlay:<title>", "text:<text>", "multiline:<text>",
// "points:<text>", "icon:<alignment>:<image>:<text>", "alert:<message>"),
// and whether each was shown on the main thread. Install with install().
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/RoadPrompts.h"

namespace quv::test {

class RecordingPrompts : public RoadPrompts, public std::enable_shared_from_this<RecordingPrompts> {
public:
    // Creates recording prompts and installs them for the current test case.
    static std::shared_ptr<RecordingPrompts> install();

    std::vector<std::string> shown() const;
    // How many alerts were made, and the last one.
    size_t alertsMade() const;
    std::shared_ptr<RoadAlert> lastAlert() const;
    // True while every prompt so far came on the main thread.
    bool allOnMainThread() const;
    void clear();
    // Appends a line of the test's own (to put blocks and prompts in one order).
    void note(const std::string& line);

    void showProgressHud(const std::string& title, bool showLoading, bool canHide) override;
    void showProgressHudWithText(const std::string& text) override;
    void showMultiLineProgressHub(const std::string& text) override;
    void showPointsAlert(const std::string& points) override;
    void showProgressHudInKeyWindow(int64_t alignment, const std::string& imageName, const std::string& text) override;
    std::shared_ptr<RoadAlert> makeAlert(const std::optional<std::string>& title, const std::string& message,
                                         std::weak_ptr<RoadAlertDelegate> delegate,
                                         const std::vector<std::string>& buttonTitles, int64_t tag) override;

private:
    void record(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> shown_;
    size_t alertsMade_ = 0;
    std::shared_ptr<RoadAlert> lastAlert_;
    bool allOnMain_ = true;
};

}  // namespace quv::test
