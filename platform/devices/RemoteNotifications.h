#pragma once
// Whether the device is registered for remote notifications. This client
// registers for none, so the answer is no unless set (tests, or a person
// trying the client).
namespace platform {

class RemoteNotifications {
public:
    static bool isRegistered();
    static void setRegistered(bool registered);
};

}  // namespace platform
