#pragma once
// The process's last steps. Once the client begins to end (before it waits
// for the background queues to fall quiet), long background work asks here
// between its steps and gives up, so that it ends before the statics it uses
// go. Any thread.
namespace platform::ending {

// From now on isUnderway() answers true.
void begin();
bool isUnderway();
// Tests that end a process of their own set it back.
void resetForTesting();

}  // namespace platform::ending
