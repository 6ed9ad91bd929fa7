#pragma once
// Who hears of a password change: the personal centre, which rebuilds
// itself for nobody signed in.
namespace quv {

class ChangePasswordDelegate {
public:
    virtual ~ChangePasswordDelegate() = default;
    // After the user was signed out.
    virtual void cleanPersonalCenterInfo() = 0;
};

}  // namespace quv
