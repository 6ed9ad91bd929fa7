#pragma once
// The class filter of the feed in "QuvKesmar": a grid of class names that
// unrolls downward below the navigation bar over a transparent layer
// covering the screen. A tap on a class reports it and closes the grid; a
// tap outside closes it. It neither remembers nor marks the class chosen
// last time. Made, shown once and dropped. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Control;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class ClassModel;
class CornerRadiusView;

class SelectClassView : public platform::ui::View {
public:
    static constexpr double kItemWidth = 93;
    static constexpr double kItemHeight = 30;
    static constexpr double kInset = 10;
    static constexpr double kLineSpacing = 10;
    static constexpr int64_t kBoxTag = 1000;

    // The grid's height for n classes on a screen of that height: 45 per
    // full row of three, 40 more for a row begun, at most half of what
    // lies below the navigation bar.
    static double gridHeightForClassCount(size_t count, double screenHeight);

    SelectClassView();
    SelectClassView(const platform::ui::Rect& gridFrame, std::vector<std::shared_ptr<ClassModel>> classes);

    std::vector<std::shared_ptr<ClassModel>> arrayOfClassModel() const { return classes_; }
    // Setting the classes builds the grid's items again.
    void setArrayOfClassModel(std::vector<std::shared_ptr<ClassModel>> classes);
    std::function<void(const std::shared_ptr<ClassModel>&)> selectBlock;
    std::function<void()> showBlock;
    std::function<void()> dissMissBlock;

    std::shared_ptr<platform::ui::Control> backgroundView;
    std::shared_ptr<platform::ui::ScrollView> myCollectionView;
    // The item boxes, in class order.
    const std::vector<std::shared_ptr<CornerRadiusView>>& items() const { return items_; }

    void show();
    void dismiss();
    void didSelectItemAtIndex(size_t index);

private:
    void build();
    void reloadItems();

    platform::ui::Rect gridFrame_;
    std::vector<std::shared_ptr<ClassModel>> classes_;
    std::vector<std::shared_ptr<CornerRadiusView>> items_;
};

}  // namespace quv
