// SPDX-License-Identifier: MIT
#include "toolkit/desktop/console.h"

#include <csignal>

namespace toolkit {

// Standard output is often a pipe: `tres-en-raya | head -n 1`, a launcher's log. Once its reader
// has gone, the next line would raise SIGPIPE, whose default action ends the process and the game
// with it. Ignored, the write fails with EPIPE instead, and writeConsoleLine drops that line and
// every later one.
//
// The setting is process-wide and inherited by children, which is safe here:
// - The other pipes and sockets written to are the display connection and D-Bus (the accessibility
//   bus). libwayland-client and libdbus send with MSG_NOSIGNAL, so nothing changes for them. xcb
//   writes with writev: with the X server gone, Qt's xcb plugin now ends the program with "The X11
//   connection broke" (status 1) instead of the signal ending it silently.
// - The program starts no other program. The one child a library may start is libdbus's
//   dbus-launch, when no session bus address is set: for it, a closed pipe means a failed write
//   instead of its end, and the bus is either found or not, as before.
// - No Qt Network: no other socket.
void connectConsole()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace toolkit
