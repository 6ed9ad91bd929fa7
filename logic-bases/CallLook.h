#pragma once
// How calling a contact from the logic-screen base
// (BaseLogicViewControllerCalls.cpp) differs between editions: the sheet a
// call opens and the free call-back service behind it. The base reads its
// look, never the edition; an edition the table does not name gets the
// default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct CallLook {
    // What calling a person opens.
    enum class Sheet {
        // The system sheet: "普通电话" for a teacher, only "取消" for others.
        Ordinary,
        // The system sheet with the call-back ("拨打") for a teacher; a parent
        // calling a teacher dials at once.
        WithCallBack,
        // The custom sheet: the call-back for a teacher calling a parent, and
        // the ordinary call; its free minutes in red.
        CallBackAndOrdinary,
        // The custom sheet: the short number for a teacher calling a teacher,
        // else the call-back with its minutes and the ordinary call (which a
        // parent cannot use); its rows drawn by their state.
        ShortNumberOrCallBack,
        // No sheet: the number is dialled at once.
        DialAtOnce,
    };
    // The free call-back service: none; one that calls from the caller's own
    // number, its minutes asked first; one that the role opens, confirmed
    // before the calling overlay.
    enum class CallBack { None, FromOwnPhone, OpenedService };

    Sheet sheet = Sheet::Ordinary;
    CallBack callBack = CallBack::None;
    // A teacher whose role has no call-back is told to open the service first.
    bool callBackNeedsOpening = false;
    // The call-back needs the caller's own number.
    bool callBackNeedsOwnPhone = true;
    // A call-back started is counted as the teacher's or the parent's use.
    bool callBackCounted = false;

    static const CallLook& current() { return table().current(); }
    static const CallLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<CallLook>& table() {
        using S = Sheet;
        using C = CallBack;
        static const EditionTable<CallLook> looks({
            {edition::kKesmar, {.sheet = S::CallBackAndOrdinary, .callBack = C::FromOwnPhone}},
            {edition::kOrvin, {.sheet = S::WithCallBack, .callBack = C::FromOwnPhone, .callBackNeedsOpening = true}},
            {edition::kWendaro,
             {.sheet = S::ShortNumberOrCallBack, .callBack = C::OpenedService, .callBackNeedsOwnPhone = false}},
            {edition::kWendaroProvince,
             {.sheet = S::ShortNumberOrCallBack,
              .callBack = C::OpenedService,
              .callBackNeedsOwnPhone = false,
              .callBackCounted = true}},
            {edition::kLunvar, {.sheet = S::DialAtOnce}},
        });
        return looks;
    }
};

}  // namespace quv
