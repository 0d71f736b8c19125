// SPDX-License-Identifier: MIT
#include "toolkit/desktop/window_frame.h"

#include "toolkit/desktop/appearance_win.h"

#include <QWidget>

#include <windows.h>

namespace toolkit {
namespace {

DwmResolver dwmResolver = &systemDwmSetWindowAttribute;

} // namespace

DwmSetWindowAttributeFunction systemDwmSetWindowAttribute()
{
    static const DwmSetWindowAttributeFunction function = [] {
        // From the system folder only: a DLL of that name beside the program is not loaded.
        const HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwm ? reinterpret_cast<DwmSetWindowAttributeFunction>(
                   reinterpret_cast<void *>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                   : nullptr;
    }();
    return function;
}

void setDwmResolver(DwmResolver resolver)
{
    dwmResolver = resolver ? resolver : &systemDwmSetWindowAttribute;
}

void setWindowFrameDark(QWidget *window, bool dark)
{
    if (!window || !window->isWindow()) {
        qWarning("setWindowFrameDark: %s is not a top-level widget",
                 window ? window->metaObject()->className() : "a null widget");
        return;
    }
    const DwmSetWindowAttributeFunction setAttribute = dwmResolver();
    if (!setAttribute)
        return; // no DWM: nothing draws a dark frame
    // Made now if need be, so that a window not yet shown comes up with its frame already right.
    const auto handle = reinterpret_cast<HWND>(window->winId());
    if (!IsWindow(handle))
        return; // a platform with no real windows (offscreen)
    const BOOL value = dark ? TRUE : FALSE;
    // A Windows that knows neither attribute (before 1809, or Wine) keeps its light frame; the
    // game inside is dark all the same, so there is nothing to tell the player.
    if (FAILED(setAttribute(handle, dwmUseImmersiveDarkMode, &value, sizeof(value))))
        setAttribute(handle, dwmUseImmersiveDarkModeBefore2004, &value, sizeof(value));
}

} // namespace toolkit
