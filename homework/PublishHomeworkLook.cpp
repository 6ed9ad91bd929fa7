#include "homework/PublishHomeworkLook.h"

#include "data/Edition.h"

namespace quv {

const std::map<std::string, PublishHomeworkLook>& PublishHomeworkLook::table() {
    static const std::map<std::string, PublishHomeworkLook> kLooks = [] {
        std::map<std::string, PublishHomeworkLook> looks;
        PublishHomeworkLook kesmar;
        kesmar.signatureRow = true;
        kesmar.download = Download::DownloadPage;
        looks[edition::kKesmar] = kesmar;
        PublishHomeworkLook sorvik;
        sorvik.placeholder = "请输入作业内容，不少于10个字";
        sorvik.sendMethodRow = true;
        sorvik.tenCharacterText = true;
        sorvik.otherSubject = true;
        sorvik.subjectPickedAtOnce = true;
        looks[edition::kSorvik] = sorvik;
        PublishHomeworkLook orvin;
        orvin.sensitiveWords = true;
        orvin.schoolLast = true;
        orvin.download = Download::ShortLink;
        looks[edition::kOrvin] = orvin;
        PublishHomeworkLook lunvar;
        lunvar.download = Download::FunctionFour;
        looks[edition::kLunvar] = lunvar;
        return looks;
    }();
    return kLooks;
}

const PublishHomeworkLook& PublishHomeworkLook::of(const std::string& edition) {
    static const PublishHomeworkLook kDefault;
    auto found = table().find(edition);
    return found == table().end() ? kDefault : found->second;
}

const PublishHomeworkLook& PublishHomeworkLook::current() {
    return of(edition::current());
}

}  // namespace quv
