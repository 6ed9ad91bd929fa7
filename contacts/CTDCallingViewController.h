#pragma once
// The full-screen call-back overlay (the least of it): given the persons to
// call, it sends the edition's call-back request at once (the Km road
// through the server, the Wd road straight to the first person's call-back
// address, on the deployment's own servers only), shows how it went, and
// closes itself 1.5 s after the answer, telling its delegate.
#include <memory>
#include <string>
#include <vector>

#include "contacts/CTDCallingViewDelegate.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class PersonModel;

class CTDCallingViewController : public platform::ui::View {
public:
    static constexpr const char* kCallingText = "正在呼叫...";
    static constexpr const char* kPlacedText = "拨打成功";
    static constexpr const char* kFailedText = "拨打失败";

    explicit CTDCallingViewController(const platform::ui::Rect& frame);

    std::weak_ptr<CTDCallingViewDelegate> delegate;
    void setDelegate(std::weak_ptr<CTDCallingViewDelegate> d) { delegate = std::move(d); }

    // Takes the persons and sends the edition's call-back request.
    void setPersonModelDataSource(const std::vector<std::shared_ptr<PersonModel>>& persons);
    const std::vector<std::shared_ptr<PersonModel>>& personModelDataSource() const { return persons_; }
    std::shared_ptr<platform::ui::Label> statusLabel() const { return status_; }
    // Removes the overlay and tells the delegate.
    void close();

private:
    void answered(const std::string& text);

    std::vector<std::shared_ptr<PersonModel>> persons_;
    std::shared_ptr<platform::ui::Label> status_;
};

}  // namespace quv
