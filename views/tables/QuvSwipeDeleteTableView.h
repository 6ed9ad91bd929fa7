#pragma once
// The list screens' table: the shared swipe to delete (on a table made
// editable), with a title delegate that may name the delete button, veto a
// row and filter the table's touches, and an optional pull-down header and
// pull-up footer reported to a refresh delegate.
#include <memory>
#include <optional>
#include <string>

#include "views/tables/SwipeDeleteTable.h"

namespace quv {

class QuvSwipeDeleteTableView;

// All optional; nullopt means the delegate does not answer.
class QuvSwipeDeleteTableViewTitleDelegate {
public:
    virtual ~QuvSwipeDeleteTableViewTitleDelegate() = default;
    virtual std::optional<std::string> swipeTableView(QuvSwipeDeleteTableView&, const platform::ui::IndexPath&,
                                                      platform::ui::Button& /*btn*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> canEditWithIndexPath(const platform::ui::IndexPath&) { return std::nullopt; }
    virtual std::optional<bool> gestureRecognizer(platform::ui::GestureRecognizer&,
                                                  const platform::ui::Touch& /*shouldReceiveTouch*/) {
        return std::nullopt;
    }
};

class QuvSwipeDeleteTableViewRefreshDelegate {
public:
    virtual ~QuvSwipeDeleteTableViewRefreshDelegate() = default;
    virtual void beginHeaderAction() = 0;
    virtual void beginFooterRefesh() = 0;
    virtual void nextPageVcAction() {}
};

class QuvSwipeDeleteTableView : public SwipeDeleteTable {
public:
    QuvSwipeDeleteTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style, bool isEdit)
        : SwipeDeleteTable(frame, style, isEdit) {}
    QuvSwipeDeleteTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style)
        : SwipeDeleteTable(frame, style, true) {}
    explicit QuvSwipeDeleteTableView(const platform::ui::Rect& frame)
        : SwipeDeleteTable(frame, platform::ui::TableViewStyle::Plain, true) {}

    // The texts of the plain text header.
    static constexpr const char* kNextPageIdleTitle = "下拉，返回话题详情";
    static constexpr const char* kNextPagePullingTitle = "释放，返回话题详情";

    std::weak_ptr<QuvSwipeDeleteTableViewTitleDelegate> titleDelegate;
    std::weak_ptr<QuvSwipeDeleteTableViewRefreshDelegate> refreshDelegate;

    bool hasHeader() const { return hasHeader_; }
    // YES installs the animated header (action getNew); NO removes the header.
    void setHasHeader(bool hasHeader);
    bool hasFooter() const { return hasFooter_; }
    // YES installs the standard pull-up footer (action getOlder); NO removes it.
    void setHasFooter(bool hasFooter);
    // Installs a plain text header instead (action nextPageVC).
    void initCustomRefreshStateHeaderUI();
    void hiddenHeader();
    void showHeader();
    void hiddenFooter();
    void showFooter();
    void endHeaderAction();
    void endFooterAction();
    void getNew();
    void getOlder();
    void nextPageVC();

    // Names the button by the title delegate, else gives it the delete picture.
    void setupDeleteBtnWithIndexPath(const platform::ui::IndexPath& indexPath);

protected:
    bool canOpenRow(const platform::ui::IndexPath& indexPath) override;
    void prepareDeleteButton(const platform::ui::IndexPath& indexPath) override {
        setupDeleteBtnWithIndexPath(indexPath);
    }
    bool recognizersReceiveTouch(platform::ui::GestureRecognizer& g, const platform::ui::Touch& touch) override;

private:
    // Runs the action on this table while it lives.
    std::function<void()> weakAction(void (QuvSwipeDeleteTableView::*action)());

    bool hasHeader_ = false;
    bool hasFooter_ = false;
};

}  // namespace quv
