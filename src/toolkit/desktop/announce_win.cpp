// SPDX-License-Identifier: MIT
#include "toolkit/desktop/speaker.h"
#include "toolkit/desktop/uia_win.h"

#include <QWidget>

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <utility>

namespace toolkit {

UiaFunctions systemUiaFunctions()
{
    static const UiaFunctions functions = [] {
        UiaFunctions found;
        // From the system folder only: a DLL of that name beside the program is not loaded.
        HMODULE core
            = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!core)
            return found;
        found.hostProviderFromHwnd = reinterpret_cast<UiaFunctions::HostProviderFromHwnd>(
            reinterpret_cast<void *>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
        found.raiseNotificationEvent = reinterpret_cast<UiaFunctions::RaiseNotificationEvent>(
            reinterpret_cast<void *>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        return found;
    }();
    return functions;
}

namespace {

// NotificationKind_Other and NotificationProcessing_All (uiautomationcore.h): a line that is none
// of "item added", "removed", "action completed" or "aborted", queued behind earlier ones.
constexpr int uiaNotificationKindOther = 4;
constexpr int uiaNotificationProcessingAll = 2;
// The activity id every announcement carries.
constexpr wchar_t uiaActivityId[] = L"announcement";

// Where announcements take the functions from, asked at every announcement.
using UiaResolver = UiaFunctions (*)();
UiaResolver uiaResolver = &systemUiaFunctions;

// Qt 6.4 passes nothing of a shown label or a changed name on to UI Automation, and has no
// announcement event yet: the window itself raises the notification, as Qt 6.8's
// QAccessibleAnnouncementEvent does from the announcing object.
void raiseNotification(QWidget *window, const QString &line)
{
    const UiaFunctions uia = uiaResolver();
    if (!uia.hostProviderFromHwnd || !uia.raiseNotificationEvent)
        return; // Windows 10 before version 1709, or Wine: no notifications to raise
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(reinterpret_cast<HWND>(window->winId()), &provider))
        || !provider)
        return;
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(line.utf16()),
                                  static_cast<UINT>(line.size()));
    BSTR activity = SysAllocString(uiaActivityId);
    const HRESULT raised = uia.raiseNotificationEvent(provider, uiaNotificationKindOther,
                                                      uiaNotificationProcessingAll, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    static bool warned = false;
    if (FAILED(raised) && !std::exchange(warned, true))
        qWarning("UI Automation refused an announcement (HRESULT 0x%08lx); the screen reader will "
                 "not hear what happens",
                 static_cast<unsigned long>(raised));
}

} // namespace

// Puts stand-ins in the place of this system's functions, or with nullptr puts them back: for the
// tests alone, which declare it themselves (tests/support/announced.h), so that no header of the
// program's carries it.
void setUiaResolver(UiaResolver resolver)
{
    uiaResolver = resolver ? resolver : &systemUiaFunctions;
}

Speaker speakerFor(QWidget *window)
{
    return [window](const QString &line) { raiseNotification(window, line); };
}

} // namespace toolkit
