// The sensitive-word check run before a message, notice or post is sent.
#include <mutex>
#include <nlohmann/json.hpp>

#include "data/Edition.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "utilities/NSStringCategory.h"

namespace quv::NSStringCategory {
namespace {

// An empty words list means "not loaded yet"; there is no separate flag for it.
struct WordList {
    std::mutex mutex;
    std::vector<std::string> words;
};

// Lives until the program ends, since the registered reset holds a pointer to it and only clears
// the words.
WordList& wordList() {
    static WordList* list = [] {
        auto* made = new WordList();
        platform::SharedInstances::registerReset([made] {
            std::lock_guard<std::mutex> lock(made->mutex);
            made->words.clear();
        });
        return made;
    }();
    return *list;
}

// Entries that are not strings are skipped, and a missing value or one that is no array gives an
// empty list.
std::vector<std::string> textsOf(const std::optional<nlohmann::json>& array) {
    std::vector<std::string> out;
    if (!array || !array->is_array()) return out;
    for (const auto& word : *array) {
        if (word.is_string()) out.push_back(word.get<std::string>());
    }
    return out;
}

// The edition decides the source: kOrvin reads a file in the documents folder, and other editions
// read a plist from the resource bundle carrying their name. A missing file or key gives an empty
// list.
std::vector<std::string> readList() {
    const std::string name = edition::current();
    if (name == edition::kOrvin) {
        auto dict = platform::propertylist::parseFile(platform::sandbox::documents() / "Sensitive.plist");
        if (!dict || !dict->is_object() || !dict->contains("SensitiveArray")) return {};
        return textsOf((*dict)["SensitiveArray"]);
    }
    auto path = platform::Bundle::main().pathForResource("ResourcesFor" + name + ".bundle/plist/Sensitive", "plist");
    if (!path) return {};
    return textsOf(platform::propertylist::parseFile(*path));
}

}  // namespace

std::vector<std::string> preLoadSensitiveWords() {
    WordList& list = wordList();
    std::lock_guard<std::mutex> lock(list.mutex);
    // Read under the lock, so callers arriving together wait for one read. A list that came back
    // empty is read again at the next call.
    if (list.words.empty()) list.words = readList();
    return list.words;
}

// Reports the word that starts earliest in the content, not the first in the list: for "xbay" and
// the list "ay", "bay" the positions are 2 and 1, so outWord becomes "bay". On equal positions the
// earlier list entry wins. Without a match outWord is left untouched.
bool isHaveSensitiveWordWithContent(std::string_view content, std::string* outWord) {
    constexpr size_t kNotFound = 0xFFFF;
    size_t best = kNotFound;
    for (const std::string& word : preLoadSensitiveWords()) {
        if (!contains(content, word)) continue;
        size_t at = platform::text::findUtf16(content, word).value_or(kNotFound);
        if (at < best) {
            best = at;
            if (outWord) *outWord = word;
        }
    }
    return best < kNotFound;
}

// Makes the next check read the list again.
void resetSensitiveWords() {
    WordList& list = wordList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.words.clear();
}

}  // namespace quv::NSStringCategory
