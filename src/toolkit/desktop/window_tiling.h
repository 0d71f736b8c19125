// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

class QWindow;

namespace toolkit {

// Whether the window manager has tiled a window: maximised along one side only, as GNOME and
// openbox do on X11 for a window snapped to a half of the screen. Qt tells a window's state as
// maximised only when it fills both ways, and a tiled one as normal; its size is the window
// manager's all the same, not the player's. Where the system tells no such state (Windows,
// Wayland) a window is never tiled here.
class TilingWatch
{
public:
    // Calls changed with the new answer whenever the window manager tiles window or lets it go.
    TilingWatch(QWindow *window, std::function<void(bool tiled)> changed);
    ~TilingWatch();
    TilingWatch(const TilingWatch &) = delete;
    TilingWatch &operator=(const TilingWatch &) = delete;

    bool tiled() const;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace toolkit
