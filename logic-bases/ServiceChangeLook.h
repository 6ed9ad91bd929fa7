#pragma once
// Where each edition sends a person when nobody knows whether an opening or
// a cancelling of a family's service went through (the teacher's joint
// opening for a pupil's family, command 10087; the family's own opening or
// cancelling, 10091 and 10092): the side menu's row of that person's role
// that leads to the family's services, or, where the menu has none, the
// app's detail, whose "订购" opens them ("业务详情"); where the edition has
// neither, no place. A screen the change was started from (the list
// "我的订购", which reads the services again as it comes back into view)
// wins over both.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct ServiceChangeLook {
    static constexpr const char* kInPlaceFormat = "办理可能已提交，请稍后在“%@”中查看，勿重复办理";
    static constexpr const char* kInDetailText = "办理可能已提交，请稍后在该应用的“业务详情”中查看，勿重复办理";
    static constexpr const char* kWithoutPlaceText = "办理可能已提交，请稍后再查看，勿重复办理";

    // Who changes the service: a teacher for a pupil's family, or the family.
    enum class Who { Teacher, Family };

    // A teacher's side menu row that leads to the pupils' family services;
    // empty where the menu has none.
    std::string teacherRow;
    // The family's side menu row that lists its services; empty where the
    // menu has none.
    std::string familyRow;
    // Where the family's menu has no such row: an app's detail opens the
    // family's services.
    bool detailOpensServices = true;

    // The text under "结果未知"; `place` names the screen the change was
    // started from, when it lists the family's services.
    std::string unknownResultText(Who who, std::string_view place = {}) const;

    static const ServiceChangeLook& current() { return table().current(); }
    static const ServiceChangeLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<ServiceChangeLook>& table();
};

}  // namespace quv
