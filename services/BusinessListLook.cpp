/*
 * Holds the look of the class service list for each edition: the defaults of BusinessListLook, and
 * one edition that overrides some of them.
 */
#include "services/BusinessListLook.h"

namespace quv {

const EditionTable<BusinessListLook>& BusinessListLook::table() {
    // Built once, at the first call, and shared by reference afterwards. Fields the function below
    // does not set keep their defaults.
    static const EditionTable<BusinessListLook> looks = EditionTable<BusinessListLook>::derived(
        BusinessListLook{}, {{edition::kSorvik, [](BusinessListLook& l) {
                                  // BusinessListCell reads this flag at a tap to hand over the
                                  // student's record, so rows must then be filled from students.
                                  l.classCircle = true;
                                  l.title = "班圈管理";
                                  l.topHeight = 100;
                                  l.remembersFirstClass = true;
                                  l.hidesColumnForOneClass = true;
                                  l.noClassText = "您目前没有加入班级,请联系管理员设置";
                                  l.failureViews = false;
                                  l.reloadsOnAppear = true;
                                  l.buttonTitle = "立即邀请";
                                  l.buttonSize = {75, 30};
                                  l.buttonFontSize = 13;
                                  l.buttonColour = platform::ui::Color::withHex(0x2983CA);
                                  l.buttonTop = 22.5;
                                  l.phoneColour = platform::ui::Color::withHex(0x666666);
                              }}});
    return looks;
}

}  // namespace quv
