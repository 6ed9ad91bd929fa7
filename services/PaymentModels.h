#pragma once
// The payment screens' own rows: a way to pay and a row of the renewal
// order form. Built by the screens, never read from a reply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helpers/SSObjectBase.h"

namespace quv {

// One way to pay: the theme picture of its icon, its name and one line under it.
class PaySelectionListModel : public JZBaseModle {
public:
    std::optional<std::string> icon;
    std::optional<std::string> paySelectionName;
    std::optional<std::string> paySelectionDescription;
    QUV_JZ_MODEL(PaySelectionListModel, JZBaseModle)
};

// One row of the order form. The section header shows the `sectionName` of
// its section's first row; only the month row carries `month` and `count`.
class OnlinePayModel : public JZBaseModle {
public:
    std::optional<std::string> name;
    std::optional<std::string> value;
    std::optional<std::string> sectionName;
    std::vector<std::string> month;  // the stepper's choices
    int32_t order = 0;               // 0: the row draws its top border
    int64_t count = 0;               // months chosen
    QUV_JZ_MODEL(OnlinePayModel, JZBaseModle)
};

}  // namespace quv
