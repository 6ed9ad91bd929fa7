#pragma once
// What the learning-app search tells the screen that opened it.
#include <memory>

namespace quv {

class CPModel;

class SearchListViewControlerDelegate {
public:
    virtual ~SearchListViewControlerDelegate() = default;
    // The user picked a found app (the search has hidden itself).
    virtual void didSelectRowAtIndexPath(const std::shared_ptr<CPModel>& /*app*/) {}
};

}  // namespace quv
