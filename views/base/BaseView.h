#pragma once
// Views that build themselves in four fixed steps, as screens do:
// createFields, createViews, createEvents and loadDatas, in that order,
// right after initialisation. A constructor cannot reach the hooks of a
// derived class, so such views are made through BaseView::create, which
// initialises, records the frame's size as viewSize and runs the hooks
// before it returns the view: a view made there has its subviews at once.
//
// A view's window prompts are its own (ProgressHudOwner): they leave every
// screen's and every other view's alone, and the view's end takes its
// spinner with it.
//
// BaseTableView adds a table (the subclass creates it and adds it) and the
// shared refresh operations acting on it.
#include <memory>
#include <utility>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "views/base/TableRefresh.h"

namespace quv {

class BaseView : public platform::ui::View, public ProgressHudOwner {
public:
    explicit BaseView(const platform::ui::Rect& frame) : platform::ui::View(frame) {}

    // Made, sized and built: the four hooks have run.
    template <class T, class... Args>
    static std::shared_ptr<T> create(const platform::ui::Rect& frame, Args&&... args) {
        auto view = std::make_shared<T>(frame, std::forward<Args>(args)...);
        view->buildWithHooks();
        return view;
    }

    // The frame's size at initialisation; it stays when the frame changes, until set.
    platform::ui::Size viewSize() const { return viewSize_; }
    void setViewSize(platform::ui::Size size) { viewSize_ = size; }

    virtual void createFields() {}
    virtual void createViews() {}
    virtual void createEvents() {}
    virtual void loadDatas() {}

protected:
    void buildWithHooks() {
        viewSize_ = frame().size;
        createFields();
        createViews();
        createEvents();
        loadDatas();
    }

private:
    platform::ui::Size viewSize_;
};

class BaseTableView : public BaseView, public TableRefresh {
public:
    using BaseView::BaseView;

    // The subclass creates the table and adds it.
    std::shared_ptr<platform::ui::TableView> tableView;

protected:
    platform::ui::TableView* refreshTable() const override { return tableView.get(); }
    // Here the footer is reset before the header's refresh ends.
    bool headerEndResetsFooterFirst() const override { return true; }
};

}  // namespace quv
