// SPDX-License-Identifier: MIT
#pragma once

// The Windows side of the appearance: where the system's source reads the player's settings, and
// the one DWM function that darkens a window's frame. Both are replaceable, so that tests can say
// what Wine cannot (its SPI_GETHIGHCONTRAST always says off) and see what Wine does not draw.

#include "toolkit/desktop/appearance.h"

#include <QString>

#include <functional>
#include <optional>

struct HWND__;

namespace toolkit {

// The player's text size as the registry gives it.
struct TextScaleReading
{
    // As a factor of the default size, 1 to 3; none when the value was refused.
    std::optional<qreal> factor;
    // What was wrong with the value (refused, or held to 100 to 300 %); empty when nothing was.
    QString problem;
};

// The system settings the Windows source reads, one function each. An empty function stands for
// the system's own.
struct WindowsAppearanceReader
{
    // AppsUseLightTheme is 0 in the key
    // Software\Microsoft\Windows\CurrentVersion\Themes\Personalize of HKEY_CURRENT_USER: the player
    // chose dark for programs. A missing value, or one of another type, is light, as Windows itself
    // takes it.
    std::function<bool()> appsUseDarkTheme;
    // SystemParametersInfo(SPI_GETHIGHCONTRAST) has HCF_HIGHCONTRASTON.
    std::function<bool()> highContrast;
    // SystemParametersInfo(SPI_GETCLIENTAREAANIMATION): on unless the player turned animations
    // off ("Show animations in Windows").
    std::function<bool()> clientAreaAnimation;
    // TextScaleFactor in the key Software\Microsoft\Accessibility of HKEY_CURRENT_USER: the
    // player's text size in percent (Settings > Accessibility > Text size, 100 to 225). A missing
    // value is 100. A DWORD outside 100 to 300 is held to it, and a value of another type is
    // refused, each with a problem.
    std::function<TextScaleReading()> textScale;
};

// The system's own functions.
WindowsAppearanceReader systemWindowsAppearanceReader();

// Where the source takes its readings from, each time it reads: the system's own, save for the
// functions that reader gives. An empty reader puts the system's back. The source reads again on
// the messages that announce a change (see appearance_win.cpp): a test sends one after this. The
// text size is read again when its registry key changes.
void setWindowsAppearanceReader(WindowsAppearanceReader reader);

// DwmSetWindowAttribute, typed as dwmapi.dll declares it.
using DwmSetWindowAttributeFunction = long(__stdcall *)(HWND__ *window, unsigned long attribute,
                                                        const void *value, unsigned long size);

// The system's DwmSetWindowAttribute, looked up in dwmapi.dll on first use and kept; null where
// there is none.
DwmSetWindowAttributeFunction systemDwmSetWindowAttribute();

// Where setWindowFrameDark takes the function from, asked at each call: the system's unless
// replaced (a test's stand-in); nullptr puts the system's back.
using DwmResolver = DwmSetWindowAttributeFunction (*)();
void setDwmResolver(DwmResolver resolver);

// DWMWA_USE_IMMERSIVE_DARK_MODE: 20 from Windows 10 version 2004 (build 19041) on; 19 in the
// versions 1809 to 1909, which refuse 20.
constexpr unsigned long dwmUseImmersiveDarkMode = 20;
constexpr unsigned long dwmUseImmersiveDarkModeBefore2004 = 19;

} // namespace toolkit
