#pragma once
// The face panel: pages of 7 x 3 cells, each page 20 faces in the order of
// the toolbox's face list and the delete key last, with a page control under
// them. A face tells the delegate addFaceWithText: with "[" + its name +
// "]"; the delete key tells delFace. Face buttons are identified by their
// code ("f000"), the delete keys by "faceDelete". Main thread.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class PageControl;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class ChatFaceViewDelegate {
public:
    virtual ~ChatFaceViewDelegate() = default;
    virtual void addFaceWithText(const std::string& /*text*/) {}
    virtual void delFace() {}
};

class ChatFaceView : public platform::ui::View {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 3;
    static constexpr int kFacesPerPage = kColumns * kRows - 1;
    static constexpr double kHeight = 216;
    static constexpr const char* kDeleteIdentifier = "faceDelete";

    explicit ChatFaceView(const platform::ui::Rect& frame);
    ~ChatFaceView() override;

    void setDelegate(std::weak_ptr<ChatFaceViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scroll_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pages_; }
    int numberOfPages() const;

    void layoutSubviews() override;

private:
    class Pager;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::PageControl> pages_;
    std::shared_ptr<Pager> pager_;
    std::weak_ptr<ChatFaceViewDelegate> delegate_;
};

}  // namespace quv
