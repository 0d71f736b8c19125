// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Has the screen reader speak line now, without moving keyboard focus: what just happened, or
// what comes next. Any widget of the window serves as within. A line announced before the window
// is shown is spoken when the window first becomes active. On Windows the line is a UI Automation
// notification raised from the window, queued behind whatever is being spoken.
void announce(QWidget *within, const QString &line);

} // namespace toolkit

#ifdef Q_OS_WIN
struct HWND__;
struct IRawElementProviderSimple;

namespace toolkit {

// The two functions of UIAutomationCore.dll that an announcement calls on Windows, typed as Windows
// declares them (MinGW's headers lack the second and its enumerations). Either may be null: the
// system does not have it.
struct UiaFunctions
{
    using HostProviderFromHwnd
        = long(__stdcall *)(HWND__ *window, IRawElementProviderSimple **provider);
    using RaiseNotificationEvent
        = long(__stdcall *)(IRawElementProviderSimple *provider, int kind, int processing,
                            wchar_t *displayString, wchar_t *activityId);
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

// NotificationKind_Other and NotificationProcessing_All (uiautomationcore.h): a line that is none
// of "item added", "removed", "action completed" or "aborted", queued behind earlier ones.
constexpr int uiaNotificationKindOther = 4;
constexpr int uiaNotificationProcessingAll = 2;
// The activity id every announcement carries.
inline constexpr wchar_t uiaActivityId[] = L"announcement";

// This system's functions, looked up in UIAutomationCore.dll on first use and kept.
UiaFunctions systemUiaFunctions();

// Where announcements take the functions from, asked at every announcement: systemUiaFunctions
// unless replaced (a test's stand-ins); nullptr puts systemUiaFunctions back.
using UiaResolver = UiaFunctions (*)();
void setUiaResolver(UiaResolver resolver);

} // namespace toolkit
#endif
