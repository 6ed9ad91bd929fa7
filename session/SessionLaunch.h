#pragma once
// The session's part of the application's launch, in the launch order:
// first the signed-in user and the saved current role are restored from the
// user defaults without contacting the server (the role's database opened,
// its tables created or upgraded, polling started when a role is signed
// in); later, once the window and the sharing set-up exist, a running
// version newer than the recorded one drops the local session.
namespace quv::SessionLaunch {

// Step 1 of the launch: what the request road makes happen in the session
// (dismissing the session-expired alert signs out locally).
void installRoadHooks();
// Step 2 of the launch: UserManager's loadGlobalUserFromDisk. Says on the
// console which role came back (by id), or that nobody is signed in.
void restoreSession();
// After the window and sharing set-up: VersionController's requireReloginIfUpdated.
void checkVersion();
// When the client ends: stops message polling (its thread ends), lets a
// reply being stored finish or roll back, closes the database after its
// last statement, and waits (5 s at most) for background work to end, so
// that nothing runs on while the process's statics go.
void terminate();

}  // namespace quv::SessionLaunch
