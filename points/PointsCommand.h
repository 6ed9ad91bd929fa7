#pragma once
// A points command that a screen sends straight through the data core: its
// own fields first, then "cmd" and the common parameters, to the points
// module. The reply is handed on whole (it is never read into a model, so
// it cannot fail to read). Exactly one of `success` and `failure` runs on
// the main thread; when the road runs neither (a dropped connection or a
// cancelled request), `ended` runs on the main thread once the road is done
// with the command, so that the screen can end it quietly. Every block may
// be absent. Main thread only.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace quv::PointsCommand {

using ReplyBlock = std::function<void(const nlohmann::json& reply)>;
using FailureBlock = std::function<void(const std::string& text, int64_t code)>;

void send(int64_t cmd, const nlohmann::json& fields, ReplyBlock success, FailureBlock failure,
          std::function<void()> ended);

}  // namespace quv::PointsCommand
