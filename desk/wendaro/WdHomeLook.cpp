#include "desk/wendaro/WdHomeLook.h"

namespace quv {

// Builds the table on the first call; later calls return the same one.
const EditionTable<WdHomeLook>& WdHomeLook::table() {
    static const EditionTable<WdHomeLook> looks({
        {edition::kWendaro, {.homeworkAsksPin = true}},
    });
    return looks;
}

}  // namespace quv
