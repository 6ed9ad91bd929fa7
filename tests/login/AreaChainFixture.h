#pragma once
// The area chain against the loopback back end: a small made-up area
// (cities, the districts of one city, the schools of one district, the
// classes of one school) answered by the name-value command by its "type"
// and parent id, and the steps a user takes on the pickers through the
// event layer.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "login/AreaPickerViewController.h"
#include "login/AreaView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/Waiting.h"
#include "views/bars/QuvSearchBar.h"

namespace quv::test {

class AreaChainTest : public LoginTest {
protected:
    // Runs as the edition and answers the lists at its user module's path
    // (the path depends on the edition).
    void asEdition(const char* edition) {
        runAs(edition);
        answerNameValues();
    }

    // The lists by type and parent ("replyId", or "areaAbb" for districts).
    static nlohmann::json listFor(const nlohmann::json& body) {
        auto text = [&](const char* key) {
            auto it = body.find(key);
            return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        auto type = body.find("type");
        const int64_t kind = type != body.end() && type->is_number_integer() ? type->get<int64_t>() : 0;
        auto items = [](std::vector<std::pair<std::string, std::string>> pairs) {
            nlohmann::json list = nlohmann::json::array();
            for (auto& [id, name] : pairs) list.push_back({{"id", id}, {"name", name}});
            return list;
        };
        if (kind == 1) return items({{"c1", "青禾市"}, {"c2", "北岭市"}});
        if (kind == 2 && text("areaAbb") == "c1") return items({{"11", "东城区"}, {"12", "西城区"}});
        if (kind == 3 && text("replyId") == "11") return items({{"301", "青禾实验小学"}, {"302", "第一中学"}});
        if (kind == 4 && text("replyId") == "301") return items({{"41", "三年级一班"}, {"42", "三年级二班"}});
        return nlohmann::json::array();
    }
    void answerNameValues() {
        backend.onRequest(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kNameValueCmd),
                          [](const RecordedRequest& request) {
                              nlohmann::json body = envelope(1, "ok", UserModuleData::kNameValueCmd);
                              body["items"] = request.json ? listFor(*request.json) : nlohmann::json::array();
                              return Reply{.body = body.dump()};
                          });
    }

    std::shared_ptr<platform::ui::NavigationController> stackOf(
        const std::shared_ptr<platform::ui::ViewController>& s) {
        auto* nav = s->navigationController();
        return nav ? std::dynamic_pointer_cast<platform::ui::NavigationController>(nav->sharedController()) : nullptr;
    }
    // The screen on top once the pushes and replies under way have ended (a
    // wait moves the virtual clock on only while no request is out, so a slow
    // reply never sees its request's time-out pass first). Inside a wait's
    // condition, read the stack's top itself.
    std::shared_ptr<platform::ui::ViewController> top(const std::shared_ptr<platform::ui::NavigationController>& nav) {
        WAIT_FOR(nothingUnderWay());
        return nav->topViewController();
    }

    // Waits for the picker on top to show its list (at least one row).
    std::shared_ptr<AreaPickerViewController> pickerWithList(
        const std::shared_ptr<platform::ui::NavigationController>& nav) {
        std::shared_ptr<AreaPickerViewController> picker;
        waitFor("picker && picker->areaView() && !picker->areaView()->dataSource().empty()", [&] {
            picker = std::dynamic_pointer_cast<AreaPickerViewController>(nav->topViewController());
            return picker && picker->areaView() && !picker->areaView()->dataSource().empty();
        });
        return picker;
    }
    // Taps the row of the table showing that name.
    bool tapRowNamed(platform::ui::TableView& table, const std::string& name) {
        for (long row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto indexPath = platform::ui::IndexPath::forRow(row, 0);
            table.scrollToRowAtIndexPath(indexPath, platform::ui::TableViewScrollPosition::Top, false);
            auto cell = table.cellForRowAtIndexPath(indexPath);
            if (cell && cell->textLabel()->text() == name) return tap(*cell);
        }
        return false;
    }
    // On the picker on top: waits for its list, then taps the name.
    bool pick(const std::shared_ptr<platform::ui::NavigationController>& nav, const std::string& name) {
        auto picker = pickerWithList(nav);
        if (!picker) return false;
        bool tapped = tapRowNamed(*picker->areaView()->tableView(), name);
        letTimePass();
        return tapped;
    }
    // Types into the picker's search bar as a user does.
    bool search(AreaView& list, const std::string& text) { return typeInto(*list.searchBar()->textField(), text); }

    std::vector<nlohmann::json> nameValueBodies() { return userBodies(UserModuleData::kNameValueCmd); }

    static std::string idOf(const std::shared_ptr<NameValueModel>& item) { return item ? item->modelId : "<none>"; }
    static std::string nameOf(const std::shared_ptr<NameValueModel>& item) { return item ? item->name : "<none>"; }
};

}  // namespace quv::test
