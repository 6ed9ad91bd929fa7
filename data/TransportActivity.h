#pragma once
// What the process's HTTP transport (HttpTransport.h) has under way, asked
// without making one.
#include <cstddef>

namespace quv {

// Requests started on the shared transport and not ended yet; 0 when there
// is no transport now.
std::size_t sharedTransfersUnderWay();

}  // namespace quv
