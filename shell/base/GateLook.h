#pragma once
// How the base screen's gates (BaseViewControllerGates.cpp) differ between
// editions: whom the login gate stops besides the signed-out, what a role
// without the service is told, and where "立即开通" leads. The base reads its
// look, never the edition; an edition the table does not name gets the
// default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct GateLook {
    // What a role without the service is told (alertOpenBusinessWithLevel).
    enum class ServicePrompt {
        // "需要开通…" with "立即开通".
        Offer,
        // "当前账号尚未开通…,请联系班主任开通".
        AskClassTeacher,
        // By role, level and joining state: students, graduates, joiners and
        // the rest each their own; level 4 gets the offer.
        ByLevel,
    };
    // Where "立即开通" leads (showOpenBusinessViewController).
    enum class OpenService {
        // The business-opening form of the registration details, presented.
        SupplementInfo,
        // The service hall's web page (deployment settings).
        ServiceHall,
        // The registration guide with registration type 2, presented.
        RegisterGuide,
        // No form: the prompt of level 1.
        Prompt,
        // The list of services to open.
        BusinessList,
    };

    // A guarded action that asks for the service stops a free user.
    bool stopsFreeUsers = false;
    ServicePrompt servicePrompt = ServicePrompt::Offer;
    OpenService openService = OpenService::SupplementInfo;

    static const GateLook& current() { return table().current(); }
    static const GateLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<GateLook>& table() {
        using P = ServicePrompt;
        using O = OpenService;
        static const EditionTable<GateLook> looks({
            {edition::kKesmar, {.stopsFreeUsers = true, .servicePrompt = P::ByLevel, .openService = O::BusinessList}},
            {edition::kWendaro, {.servicePrompt = P::AskClassTeacher, .openService = O::Prompt}},
            {edition::kWendaroProvince, {.servicePrompt = P::AskClassTeacher, .openService = O::Prompt}},
            {edition::kSorvik, {.openService = O::ServiceHall}},
            {edition::kTarsel, {.openService = O::RegisterGuide}},
            {edition::kPomra, {.openService = O::RegisterGuide}},
        });
        return looks;
    }
};

}  // namespace quv
