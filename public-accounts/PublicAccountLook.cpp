/*
 * Builds, on the first call, one table of how three editions depart from the default look, and
 * hands out that same table afterwards.
 */
#include "public-accounts/PublicAccountLook.h"

namespace quv {

const EditionTable<PublicAccountLook>& PublicAccountLook::table() {
    static const EditionTable<PublicAccountLook> looks = EditionTable<PublicAccountLook>::derived(
        {}, {{edition::kKesmar, [](PublicAccountLook& l) { l.collectsIntoGrowthTree = true; }},
             {edition::kWendaro, [](PublicAccountLook& l) { l.pictureOpensViewer = false; }},
             {edition::kWendaroProvince, [](PublicAccountLook& l) {
                  // An entry sets just the flags that differ for its edition.
                  l.countsOpenings = true;
                  l.serverMessageViewer = true;
                  l.pictureOpensViewer = false;
              }}});
    return looks;
}

}  // namespace quv
