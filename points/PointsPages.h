#pragma once
// Opens a back-end page of the points screens in the in-app browser, pushed
// on the screen's stack by name: with a fixed title when given, and for the
// exchange page its kind (2) with the exchange-records address. A missing
// or empty address opens nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}

namespace quv::PointsPages {

// The browser's kind with "兑换记录" on the right.
constexpr uint64_t kExchangePageType = 2;

// Whether a page was opened.
bool open(const std::shared_ptr<platform::ui::ViewController>& from, const std::optional<std::string>& url,
          const std::optional<std::string>& title = std::nullopt, uint64_t webViewType = 0,
          const std::optional<std::string>& convertUrl = std::nullopt);

}  // namespace quv::PointsPages
