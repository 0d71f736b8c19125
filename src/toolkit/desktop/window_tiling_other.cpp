// SPDX-License-Identifier: MIT
#include "toolkit/desktop/window_tiling.h"

namespace toolkit {

// The system tells no tiled state of its own: a window snapped to a half of the screen reports
// itself as a normal one.
struct TilingWatch::Watch
{
};

TilingWatch::TilingWatch(QWindow *, std::function<void(bool)>) { }

TilingWatch::~TilingWatch() = default;

bool TilingWatch::tiled() const
{
    return false;
}

} // namespace toolkit
