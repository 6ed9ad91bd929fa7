/*
 * Checks the address, then pushes the browser by its registered name with the details as route
 * parameters.
 */
#include "points/PointsPages.h"

#include "shell/RouteHelper.h"

namespace quv::PointsPages {

bool open(const std::shared_ptr<platform::ui::ViewController>& from, const std::optional<std::string>& url,
          const std::optional<std::string>& title, uint64_t webViewType, const std::optional<std::string>& convertUrl) {
    if (!from || !url || url->empty()) return false;
    RouteHelper::navigationToVCWithSelf(from, "BaseWebViewController", [&](RouteParameters& p) {
        p[route::kNavigationType] = static_cast<uint64_t>(route::kPush);
        p["urlString"] = *url;
        // Absent details are left out of the parameters; a kind of 0 counts as absent, while an
        // empty convertUrl is still passed.
        if (title) p["forceTitle"] = *title;
        if (webViewType) p["webViewType"] = webViewType;
        if (convertUrl) p["convertUrl"] = *convertUrl;
    });
    return true;
}

}  // namespace quv::PointsPages
