#pragma once
// One item of an icon grid and of the desk's function lists, which keep
// their items archived in the user defaults (a stored format): "ModleID",
// "IconName", "TitleName", "IsSelected", "IsShowRedImg", "HtmlUrl" and
// "data". The placeholder, the badge number and the badge flag are not
// archived and read back empty.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

#include "data/Model.h"
#include "platform/foundation/ClassRegistry.h"

namespace platform::ui {
class Image;
}

namespace quv {

// The icon: none, a text (a picture address or a theme picture name) or a picture.
using TzIconName = std::variant<std::monostate, std::string, std::shared_ptr<platform::ui::Image>>;

// The owner's payload: none, a dictionary (any JSON value) or a model. A
// model is archived with its class name and read back as that class when
// the class is registered (ClassRegistry<Model>); otherwise not at all.
struct TzCellData {
    std::variant<std::monostate, std::shared_ptr<nlohmann::json>, std::shared_ptr<Model>> value;

    TzCellData() = default;
    explicit TzCellData(const nlohmann::json& dictionary);
    explicit TzCellData(std::shared_ptr<Model> model) : value(std::move(model)) {}

    bool isSet() const { return value.index() != 0; }
    const nlohmann::json* dictionary() const;
    std::shared_ptr<Model> model() const;
    friend bool operator==(const TzCellData& a, const TzCellData& b);
};

class TzCollectionCellModel : public Model {
public:
    // The title that marks the add item.
    static constexpr const char* kAddIconTitleNameText = "AddIconTitleNameText";

    std::optional<std::string> modleId;
    TzIconName iconName;
    std::optional<std::string> titleName;
    bool isSelected = false;
    bool isShowRedImg = false;
    // Placeholder while a remote icon loads.
    std::shared_ptr<platform::ui::Image> placeImg;
    std::optional<std::string> htmlUrl;
    TzCellData data;
    int32_t badgeNumber = 0;
    bool badge = false;

    const std::string* iconText() const { return std::get_if<std::string>(&iconName); }
    std::shared_ptr<platform::ui::Image> iconImage() const;

    // Makes models of class M readable from a payload.
    template <class M>
    static bool registerDataClass() {
        return platform::ClassRegistry<Model>::add(M::classInfo().className(), [] { return std::make_shared<M>(); });
    }

    QUV_MODEL(TzCollectionCellModel, Model)
};

}  // namespace quv
