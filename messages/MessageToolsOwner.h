#pragma once
// The messages tab as the screens that change its tools know it (the home
// function choosers): they ask it to build its tool rows again from the
// stored lists before they go back to it. Apart from the screen, so those
// screens include no screen header. Main thread only.

namespace quv {

class MessageToolsOwner {
public:
    virtual ~MessageToolsOwner() = default;
    virtual void getMyToolsDataSource() = 0;
};

}  // namespace quv
