/*
 * Hands out the shared holder and empties its lists. A cleared list stays installed but empty, and
 * an absent one stays absent.
 */
#include "contacts/SelectAddressRealColumn.h"

#include "platform/foundation/SharedInstances.h"

namespace quv {

std::shared_ptr<SelectAddressRealColumn> SelectAddressRealColumn::sharedSelectAddressRealColumn() {
    static platform::SharedSlot<SelectAddressRealColumn> slot;
    return slot.get();
}

void SelectAddressRealColumn::cleamAllArray() {
    if (selectPersonModelArray) selectPersonModelArray->clear();
    if (selectGroupArray) selectGroupArray->clear();
}

}  // namespace quv
