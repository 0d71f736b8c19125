// SPDX-License-Identifier: MIT
// The player's appearance settings on Windows. Qt 6.4 rebuilds its palette from GetSysColor when
// the system colours or the theme change, but tells only the top-level widget, and has no API for
// the colour scheme, high contrast, client-area animations or the text size: so this reads them
// itself, and follows the messages Windows sends every top-level window when one of them changes.
// The text size has no message a Win32 program can count on (Windows' own settings do not always
// broadcast one, and the documented notice is WinRT's UISettings.TextScaleFactorChanged), so its
// registry key is watched instead, through an event that Qt's event loop waits on.
#include "toolkit/desktop/appearance_win.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWinEventNotifier>

#include <windows.h>

#include <algorithm>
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

constexpr wchar_t accessibilityKey[] = L"Software\\Microsoft\\Accessibility";
// Where the Accessibility key is made, on the first change of the text size in Windows' settings.
constexpr wchar_t accessibilityParent[] = L"Software\\Microsoft";

// The text sizes the game draws: none smaller than its own, none so large that a word no longer
// fits the page. Windows' settings give 100 to 225.
constexpr DWORD smallestTextPercent = 100;
constexpr DWORD largestTextPercent = 300;

QString registryTypeName(DWORD type)
{
    switch (type) {
    case REG_SZ:
        return QStringLiteral("a REG_SZ");
    case REG_EXPAND_SZ:
        return QStringLiteral("a REG_EXPAND_SZ");
    case REG_BINARY:
        return QStringLiteral("a REG_BINARY");
    case REG_MULTI_SZ:
        return QStringLiteral("a REG_MULTI_SZ");
    case REG_QWORD:
        return QStringLiteral("a REG_QWORD");
    default:
        return QStringLiteral("of registry type %1").arg(type);
    }
}

TextScaleReading systemTextScale()
{
    const QString where = QStringLiteral(
        "TextScaleFactor in HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility");
    DWORD type = REG_NONE;
    DWORD percent = 0;
    DWORD size = sizeof(percent);
    const LSTATUS read = RegGetValueW(HKEY_CURRENT_USER, accessibilityKey, L"TextScaleFactor",
                                      RRF_RT_ANY, &type, &percent, &size);
    // No key or no value: the player never moved the slider.
    if (read == ERROR_FILE_NOT_FOUND || read == ERROR_PATH_NOT_FOUND)
        return {1.0, {}};
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(percent))
        return {
            std::nullopt,
            QStringLiteral("%1 is %2, expected a DWORD percentage; the text size stays as it was")
                .arg(where,
                     read == ERROR_SUCCESS || read == ERROR_MORE_DATA
                         ? registryTypeName(type)
                         : QStringLiteral("unreadable (error %1)").arg(read))};
    const DWORD held = std::clamp(percent, smallestTextPercent, largestTextPercent);
    QString problem;
    if (held != percent)
        problem = QStringLiteral("%1 is %2, outside %3 to %4: taken as %5")
                      .arg(where)
                      .arg(percent)
                      .arg(smallestTextPercent)
                      .arg(largestTextPercent)
                      .arg(held);
    return {held / 100.0, problem};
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

TextScaleReading readTextScale()
{
    return replacement.textScale ? replacement.textScale() : systemTextScale();
}

// ImmersiveColorSet: what Windows' settings send, as the WM_SETTINGCHANGE's lParam, when the
// colour scheme for programs changes.
bool isImmersiveColorSet(LPARAM parameter)
{
    const auto *area = reinterpret_cast<const wchar_t *>(parameter);
    return area && wcscmp(area, L"ImmersiveColorSet") == 0;
}

// Follows the messages that announce a change, as they reach the program's top-level windows
// (each gets its own copy of a broadcast; only a real change is told), and the text size's key.
class WindowsAppearanceSource final : public AppearanceSource, public QAbstractNativeEventFilter
{
public:
    WindowsAppearanceSource()
        : m_current(readAppearance())
        , m_keyChanged(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        // Watched before it is read, so that no change falls between.
        if (m_keyChanged) {
            m_keyNotifier.setHandle(m_keyChanged);
            connect(&m_keyNotifier, &QWinEventNotifier::activated, this,
                    &WindowsAppearanceSource::textScaleKeyChanged);
            watchTextScale();
            m_keyNotifier.setEnabled(true);
        }
        m_current.textScale = takeTextScale(readTextScale(), m_current.textScale);
        m_latest = m_current;
    }

    ~WindowsAppearanceSource() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        m_keyNotifier.setEnabled(false);
        if (m_watchedKey)
            RegCloseKey(m_watchedKey);
        if (m_keyChanged)
            CloseHandle(m_keyChanged);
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
    // Asks to hear of the next change to the Accessibility key's values or, while there is no
    // such key, of keys made beside it (Windows makes it on the first move of the slider). Each
    // request is heard once, so this is asked again after each.
    void watchTextScale()
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!m_watchedKey) {
                m_watchingParent = RegOpenKeyExW(HKEY_CURRENT_USER, accessibilityKey, 0, KEY_NOTIFY,
                                                 &m_watchedKey)
                    != ERROR_SUCCESS;
                if (m_watchingParent
                    && RegOpenKeyExW(HKEY_CURRENT_USER, accessibilityParent, 0, KEY_NOTIFY,
                                     &m_watchedKey)
                        != ERROR_SUCCESS) {
                    m_watchedKey = nullptr;
                    return; // nothing to watch: the text size is read at start only
                }
            }
            const DWORD filter
                = m_watchingParent ? REG_NOTIFY_CHANGE_NAME : REG_NOTIFY_CHANGE_LAST_SET;
            if (RegNotifyChangeKeyValue(m_watchedKey, FALSE, filter, m_keyChanged, TRUE)
                == ERROR_SUCCESS)
                return;
            // The key was deleted under us: open again what there is now.
            RegCloseKey(m_watchedKey);
            m_watchedKey = nullptr;
        }
    }

    void textScaleKeyChanged()
    {
        // Opened afresh: the Accessibility key may be there now, or may have gone with what it
        // held. The request heard is spent, so closing the key sets nothing.
        if (m_watchedKey)
            RegCloseKey(m_watchedKey);
        m_watchedKey = nullptr;
        watchTextScale();
        Appearance next = m_latest;
        next.textScale = takeTextScale(readTextScale(), m_latest.textScale);
        tellLater(next);
    }

    // The factor a reading gives, or before where it was refused; a problem is told once in the
    // program's life.
    qreal takeTextScale(const TextScaleReading &reading, qreal before)
    {
        if (!reading.problem.isEmpty() && !std::exchange(m_warned, true))
            qWarning("the player's text size: %s", qPrintable(reading.problem));
        return reading.factor.value_or(before);
    }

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
        tellLater(next);
    }

    void tellLater(const Appearance &next)
    {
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
    // The text size's key (or its parent, while it is missing), and the event its changes set.
    HKEY m_watchedKey = nullptr;
    bool m_watchingParent = false;
    HANDLE m_keyChanged;
    QWinEventNotifier m_keyNotifier;
    bool m_warned = false;
};

} // namespace

WindowsAppearanceReader systemWindowsAppearanceReader()
{
    return {&systemAppsUseDarkTheme, &systemHighContrast, &systemClientAreaAnimation,
            &systemTextScale};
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
