// SPDX-License-Identifier: MIT
// The player's appearance settings on Windows. Qt 6.4 rebuilds its palette from GetSysColor when
// the system colours or the theme change, but tells only the top-level widget, and has no API for
// the colour scheme, high contrast or client-area animations: so this reads them itself, and
// follows the messages Windows sends every top-level window when one of them changes.
#include "toolkit/appearance_win.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

#include <utility>

namespace toolkit {
namespace {

WindowsAppearanceReader replacement;

bool systemAppsUseDarkTheme()
{
    DWORD light = 1;
    DWORD size = sizeof(light);
    // RRF_RT_REG_DWORD refuses a value of any other type.
    const LSTATUS read = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return read == ERROR_SUCCESS && light == 0;
}

bool systemHighContrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)
        && (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

bool systemClientAreaAnimation()
{
    BOOL on = TRUE;
    return !SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0) || on;
}

Appearance readAppearance()
{
    const WindowsAppearanceReader system = systemWindowsAppearanceReader();
    const auto ask = [](const std::function<bool()> &given, const std::function<bool()> &own) {
        return given ? given() : own();
    };
    Appearance appearance;
    appearance.dark = ask(replacement.appsUseDarkTheme, system.appsUseDarkTheme);
    appearance.highContrast = ask(replacement.highContrast, system.highContrast);
    // In high contrast Windows gives the colours, and Qt's palette holds them.
    appearance.systemColors = appearance.highContrast;
    appearance.animations = ask(replacement.clientAreaAnimation, system.clientAreaAnimation);
    return appearance;
}

// ImmersiveColorSet: what Windows' settings send, as the WM_SETTINGCHANGE's lParam, when the
// colour scheme for programs changes.
bool isImmersiveColorSet(LPARAM parameter)
{
    const auto *area = reinterpret_cast<const wchar_t *>(parameter);
    return area && wcscmp(area, L"ImmersiveColorSet") == 0;
}

// Follows the messages that announce a change, as they reach the program's top-level windows
// (each gets its own copy of a broadcast; only a real change is told).
class WindowsAppearanceSource final : public AppearanceSource, public QAbstractNativeEventFilter
{
public:
    WindowsAppearanceSource()
        : m_current(readAppearance())
        , m_latest(m_current)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~WindowsAppearanceSource() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    Appearance current() const override { return m_current; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // Sent messages reach the window procedure only: the dispatcher's kind never has these.
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG &sent = *static_cast<const MSG *>(message);
        switch (sent.message) {
        case WM_SETTINGCHANGE:
            readAgain(isImmersiveColorSet(sent.lParam), sent.wParam == SPI_SETCLIENTAREAANIMATION,
                      sent.hwnd);
            break;
        case WM_THEMECHANGED:
        case WM_SYSCOLORCHANGE:
            readAgain(false, false, sent.hwnd);
            break;
        default:
            break;
        }
        return false; // Qt handles every one of these too
    }

private:
    // High contrast is read again on every one of the messages; the colour scheme and the
    // animations only when the message names them.
    void readAgain(bool scheme, bool animations, HWND window)
    {
        if (GetAncestor(window, GA_ROOT) != window)
            return; // a native child has the same message as its window
        const Appearance read = readAppearance();
        Appearance next = m_latest;
        next.highContrast = read.highContrast;
        next.systemColors = read.systemColors;
        if (scheme)
            next.dark = read.dark;
        if (animations)
            next.animations = read.animations;
        if (next == m_latest)
            return;
        m_latest = next;
        // Told once Qt has had the message too, outside the window procedure the system called,
        // and once for all the windows that had the same broadcast. Qt's palette takes the new
        // system colours through an event of its own, which may come just after this: whoever
        // paints in them follows QEvent::ApplicationPaletteChange too (the colours also change
        // on their own, from one high-contrast theme to another).
        if (!std::exchange(m_tellPending, true))
            QMetaObject::invokeMethod(this, &WindowsAppearanceSource::tell, Qt::QueuedConnection);
    }

    void tell()
    {
        m_tellPending = false;
        if (m_latest == m_current)
            return; // changed and changed back
        m_current = m_latest;
        Q_EMIT changed(m_current);
    }

    // What was told last, and what was read last.
    Appearance m_current;
    Appearance m_latest;
    bool m_tellPending = false;
};

} // namespace

WindowsAppearanceReader systemWindowsAppearanceReader()
{
    return {&systemAppsUseDarkTheme, &systemHighContrast, &systemClientAreaAnimation};
}

void setWindowsAppearanceReader(WindowsAppearanceReader reader)
{
    replacement = std::move(reader);
}

std::unique_ptr<AppearanceSource> makeSystemAppearanceSource()
{
    return std::make_unique<WindowsAppearanceSource>();
}

} // namespace toolkit
