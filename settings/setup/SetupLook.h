#pragma once
// How the settings list (SetupViewController) differs between editions:
// which rows its lists hold, the feature-introduction page and the guide.
#include <string>

#include "data/Edition.h"

namespace quv {

struct SetupLook {
    // Where "功能介绍" leads.
    enum class Introduction {
        None,             // the page opens without an address
        Standard,         // "/mobile3/introduction/indextea.html" or "index.html" on the server
        Kesmar,           // "/upfile/mobile/2.3/index_tea.html" or "index.html"
        Orvin,            // "<H5 path>introduction/index.html"
        Wendaro,          // "<H5 path>web/views/operateintroduce/v2t/index.html"
        WendaroProvince,  // ".../operateintroduce/tqa/index.html?ut=t" or "p"
        FunctionEntry,    // the role's function entry 1, or "服务端未提供功能地址"
    };

    // Parents and students see "密码锁设置" (in the App Store build only).
    bool lockRowForFamilies = true;
    // Every list ends with "更新记录".
    bool updateRecord = false;
    Introduction introduction = Introduction::None;
    // The guide pages of the first start page rather than the introduction.
    bool startPageGuide = false;

    // The feature-introduction address for a teacher or anyone else ("" for none).
    static std::string introductionAddress(Introduction kind, bool teacher);

    static const SetupLook& current() { return table().current(); }
    static const SetupLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<SetupLook>& table();
};

}  // namespace quv
