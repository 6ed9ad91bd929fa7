#pragma once
// How the service opening form (RegisterGuideViewController) and its
// service pickers differ between editions: which rows the form has, where
// its code row sits, whether its child and class rows are locked for an
// allowed user, which picker lists the services, how it submits and
// whether it asks for the registration profile first.
#include <string>

#include "data/Edition.h"

namespace quv {

struct RegisterGuideLook {
    enum class CodeRow { None, BelowPhone, BelowService };
    enum class Submit { OrderRequest, SmsScreen };

    // The phone (account) row, with its two checks before the others.
    bool phoneRow = false;
    // The phone row shows the remembered account and takes no input; the
    // child's name and the class are locked for a user the level allows,
    // and a user it does not allow gets the opened-with service back each
    // time the form appears.
    bool levelGated = false;
    CodeRow codeRow = CodeRow::None;
    // The picker of the service row, by class name.
    std::string servicePicker = "BussinessViewController";
    Submit submit = Submit::SmsScreen;
    // The registration profile (100016) fills the child and the class.
    bool prefill = true;
    // The service row shows the name and the monthly price ("  开通业务 :
    // ..."); otherwise "  开通<brand> : " and the name.
    bool pricedServiceRow = false;
    // The note on the service's terms for new users, shown when a code reply
    // says the number is a new account.
    bool newUserNote = false;

    static const RegisterGuideLook& current() { return table().current(); }
    static const RegisterGuideLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<RegisterGuideLook>& table();
};

}  // namespace quv
