#pragma once
// Parse steps of the home requests that store what they read (include in
// .cpp files only; they run on the road's background queue, fenced to the
// role that sent the request).
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace quv {

class CampusNewsModel;

namespace homereplies {

// The news of a 10078 reply (items that do not read are left out); a fresh
// first page with at least one item replaces the table "campusNews".
std::vector<std::shared_ptr<CampusNewsModel>> campusNewsPage(const nlohmann::json& reply, bool freshFirstPage);

}  // namespace homereplies
}  // namespace quv
