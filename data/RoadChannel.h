#pragma once
// The download channel the request road sends as "channel" with every
// command, behind one seam. The usage statistics read the channel from the
// information list and install themselves here (the client when it starts,
// the test support before every case); until then, and after a reset of the
// shared instances, the channel is 0. Read from any thread.
#include <cstdint>
#include <functional>

namespace quv {

class RoadChannel {
public:
    using Provider = std::function<int64_t()>;

    // The installed provider's channel; 0 without one.
    static int64_t downloadChannelType();
    // Installs a provider until the next reset of the shared instances;
    // nullptr restores 0. The provider may be called on any thread.
    static void install(Provider provider);
};

}  // namespace quv
