// SPDX-License-Identifier: MIT
#pragma once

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

// This system's functions, looked up in UIAutomationCore.dll on first use and kept.
UiaFunctions systemUiaFunctions();

} // namespace toolkit
