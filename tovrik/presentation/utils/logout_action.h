#pragma once

#include <QFuture>

class QWidget;

namespace tovrik {

// Signs the user out through LogoutFacade, as the sidebar and the navigation options sheet do.
// Logs "User initiated logout" and first tries to send the queued local changes once (bounded);
// when some are left, or the server refused some (on the way, or just before: their bar still
// shows), says so over `context` and asks whether to sign out anyway or to stay (staying changes
// nothing and logs "Logout cancelled: unsent changes kept"). Then on success "Logout completed
// successfully" (the facade has restarted the interface); on an account error "Logout failed: "
// and the error's localised title, and an error bar with its title and description over
// `context`'s window while it is shown (the user stays signed in, nothing restarts); anything
// thrown goes to the logger as "Logout failed unexpectedly". Completes when all that is done.
// One sign-out runs in a window at a time: while it runs, a window layer says what it waits for
// (the changes going up, with "Stay signed in", which ends the pass and asks nothing; then the
// server), and a further call starts nothing ("Logout already in progress") and completes with
// the running one.
QFuture<void> runLogout(QWidget *context);

} // namespace tovrik
