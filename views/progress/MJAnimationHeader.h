#pragma once
// The product's animated pull-to-refresh controls: a header with the
// edition's own picture series, an automatic load-more footer and a pull-up
// footer with the shared loading pictures. They add nothing to the platform
// controls but their pictures, filled in their set-up step.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RefreshControl.h"

namespace quv {

class MJAnimationHeader : public platform::ui::RefreshGifHeader {
public:
    // How long the header's series takes in every state.
    static constexpr platform::Duration kSeriesDuration{1500};

    static std::shared_ptr<MJAnimationHeader> headerWithRefreshingBlock(std::function<void()> block) {
        return make<MJAnimationHeader>(std::move(block));
    }
    template <class Target>
    static std::shared_ptr<MJAnimationHeader> headerWithRefreshingTarget(const std::shared_ptr<Target>& target,
                                                                         void (Target::*action)()) {
        return make<MJAnimationHeader>(target, action);
    }

    // The names of the edition's series (its RefreshLook: "Refresh.pics/tl_01" ...).
    static std::vector<std::string> pictureNames(const std::string& edition);

    void prepare() override;
};

class MJAnimationFooter : public platform::ui::RefreshAutoGifFooter {
public:
    static std::shared_ptr<MJAnimationFooter> footerWithRefreshingBlock(std::function<void()> block) {
        return make<MJAnimationFooter>(std::move(block));
    }
    void prepare() override;
};

class MJAnimationFooterInBottom : public platform::ui::RefreshBackGifFooter {
public:
    static std::shared_ptr<MJAnimationFooterInBottom> footerWithRefreshingBlock(std::function<void()> block) {
        return make<MJAnimationFooterInBottom>(std::move(block));
    }
    void prepare() override;
};

}  // namespace quv
