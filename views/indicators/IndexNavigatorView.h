#pragma once
// The strip of index letters at the side of a contact list. The titles are
// kept sorted, one label per title stacked from the top in equal heights
// (or made by titleLabelGenerateBlock); touching or sliding over the strip
// tells the delegate the index under the finger on every touch phase, the
// end included, and index 0 when the finger has slid off every label. A
// strip without titles reports nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
class Touch;
}  // namespace platform::ui

namespace quv {

class IndexNavigatorViewDelegate {
public:
    virtual ~IndexNavigatorViewDelegate() = default;
    // An index into indexTitleArr.
    virtual void selectedIndex(long index) = 0;
};

class IndexNavigatorView : public platform::ui::View {
public:
    using LabelBlock = std::function<std::shared_ptr<platform::ui::Label>(const std::string& title)>;

    explicit IndexNavigatorView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::View> backgroundView() const { return backgroundView_; }
    const std::vector<std::string>& indexTitleArr() const { return indexTitles_; }
    // Keeps the titles sorted and rebuilds the labels for the frame now.
    void setIndexTitleArr(const std::vector<std::string>& titles);
    std::weak_ptr<IndexNavigatorViewDelegate> delegate;
    // Optional maker of the labels; it gets the titles in the order they were
    // passed in, and each label then takes its tag and sorted title.
    LabelBlock titleLabelGenerateBlock;
    // The labels in the strip, in index order.
    const std::vector<std::shared_ptr<platform::ui::Label>>& labels() const { return labels_; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

    void touchAction(const platform::ui::TouchSet& touches);
    // The first label whose frame holds the touch, or nullptr.
    std::shared_ptr<platform::ui::Label> getLabelTouchedBy(const platform::ui::Touch& touch) const;

private:
    std::shared_ptr<platform::ui::View> backgroundView_;
    std::vector<std::string> indexTitles_;
    std::vector<std::shared_ptr<platform::ui::Label>> labels_;
};

}  // namespace quv
