#include "contacts/CTDCallingViewController.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/Edition.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Label.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"

namespace quv {

namespace ui = platform::ui;

CTDCallingViewController::CTDCallingViewController(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::black().withAlpha(0.7));
    status_ = ui::View::make<ui::Label>(ui::Rect{0, frame.size.height / 2 - 20, frame.size.width, 40});
    status_->setTextColor(ui::Color::white());
    status_->setTextAlignment(ui::TextAlignment::Center);
    status_->setText(kCallingText);
    addSubview(status_);
}

void CTDCallingViewController::setPersonModelDataSource(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    persons_ = persons;
    std::weak_ptr<CTDCallingViewController> weak = std::static_pointer_cast<CTDCallingViewController>(sharedView());
    auto done = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->answered(text);
    };
    const std::string current = edition::current();
    if (current == edition::kWendaro || current == edition::kWendaroProvince) {
        std::string url = !persons_.empty() && persons_.front() && persons_.front()->ctd ? *persons_.front()->ctd : "";
        ContactModuleData::requestWdCTD(
            url,
            [done](const nlohmann::json& reply) {
                auto state = reply.find("resultState");
                bool placed = state != reply.end() && state->is_number() && state->get<int64_t>() == 1;
                done(placed ? kPlacedText : kFailedText);
            },
            [done] { done(kFailedText); });
        return;
    }
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ContactModuleData::requestKmCTD(
        role ? role->phone : std::string(), persons_, nullptr, [done](const nlohmann::json&) { done(kPlacedText); },
        [done](const std::string&, int64_t) { done(kFailedText); });
}

void CTDCallingViewController::answered(const std::string& text) {
    status_->setText(text);
    std::weak_ptr<CTDCallingViewController> weak = std::static_pointer_cast<CTDCallingViewController>(sharedView());
    platform::dispatch::main().after(std::chrono::milliseconds(1500), [weak] {
        if (auto self = weak.lock()) self->close();
    });
}

void CTDCallingViewController::close() {
    if (!superview()) return;
    auto keep = sharedView();
    removeFromSuperview();
    if (auto d = delegate.lock()) d->removeCTDCallingViewAfterRequestKesmarCTD();
}

}  // namespace quv
