// SPDX-License-Identifier: MIT
#pragma once

// What a game window announces, read where the platform hands it to a screen reader: on Linux the
// name of the announcer label, shown anew with each line; on Windows the UI Automation
// notifications, raised through stand-ins for the two UIAutomationCore.dll functions that replace
// the toolkit's own for as long as an Announced lives, and recorded.

#include "toolkit/desktop/announce.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <utility>

#ifdef Q_OS_WIN
#include "toolkit/desktop/uia_win.h"

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <vector>

namespace toolkit {
// Where announcements take UIAutomationCore.dll's functions from, asked at every announcement:
// systemUiaFunctions unless replaced; nullptr puts systemUiaFunctions back. Defined beside the
// announcements (announce_win.cpp) and declared here alone: the tests are its only callers.
using UiaResolver = UiaFunctions (*)();
void setUiaResolver(UiaResolver resolver);
} // namespace toolkit

// One notification as the stand-in for UiaRaiseNotificationEvent received it.
struct UiaNotification
{
    HWND window; // the handle the provider was asked for
    int kind;
    int processing;
    QString text;
    QString activityId;
    // Both strings came as BSTRs: their length prefixes match their text.
    bool stringsAreBstrs;
};

// What UiaHostProviderFromHwnd hands out: a provider that knows its window, counts its references
// and tells when it is gone.
class StandInProvider final : public IRawElementProviderSimple
{
public:
    explicit StandInProvider(HWND window)
        : window(window)
    {
        ++alive();
    }

    static int &alive()
    {
        static int count = 0;
        return count;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
            *object = static_cast<IRawElementProviderSimple *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *options) override
    {
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **pattern) override
    {
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *value) override
    {
        value->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **host) override
    {
        *host = nullptr;
        return S_OK;
    }

    const HWND window;

private:
    ~StandInProvider() { --alive(); }

    ULONG references = 1;
};
#endif

class Announced
{
public:
    Announced()
    {
#ifdef Q_OS_WIN
        if (std::exchange(installed(), true))
            throw std::logic_error(
                "only one Announced at a time: the stand-ins record into one list");
        raised().clear();
        toolkit::setUiaResolver(&standIns);
#endif
    }
    ~Announced()
    {
#ifdef Q_OS_WIN
        toolkit::setUiaResolver(nullptr);
        installed() = false;
#endif
    }
    Announced(const Announced &) = delete;
    Announced &operator=(const Announced &) = delete;

    // The line the window announced last, or "(nothing)", which no line is.
    QString last(const QWidget &window) const
    {
#ifdef Q_OS_WIN
        Q_UNUSED(window);
        return raised().empty() ? QStringLiteral("(nothing)") : raised().back().text;
#else
        const auto *announcer = window.findChild<QLabel *>(QStringLiteral("announcer"));
        return announcer ? announcer->accessibleName() : QStringLiteral("(nothing)");
#endif
    }

#ifdef Q_OS_WIN
    // Every notification raised since this was made, in order.
    const std::vector<UiaNotification> &notifications() const
    {
        return raised();
    }

private:
    static bool &installed()
    {
        static bool flag = false;
        return flag;
    }
    static std::vector<UiaNotification> &raised()
    {
        static std::vector<UiaNotification> list;
        return list;
    }

    static QString fromBstr(BSTR text, bool &isBstr)
    {
        if (!text) {
            isBstr = false;
            return QString();
        }
        const auto length = static_cast<qsizetype>(wcslen(text));
        isBstr = isBstr && SysStringLen(text) == static_cast<UINT>(length);
        return QString::fromWCharArray(text, length);
    }

    static long __stdcall hostProviderFromHwnd(HWND__ *window, IRawElementProviderSimple **provider)
    {
        *provider = new StandInProvider(window);
        return S_OK;
    }

    static long __stdcall raiseNotificationEvent(IRawElementProviderSimple *provider, int kind,
                                                 int processing, wchar_t *text, wchar_t *activityId)
    {
        bool bstrs = true;
        UiaNotification notification{static_cast<StandInProvider *>(provider)->window,
                                     kind,
                                     processing,
                                     fromBstr(text, bstrs),
                                     fromBstr(activityId, bstrs),
                                     false};
        notification.stringsAreBstrs = bstrs;
        raised().push_back(std::move(notification));
        return S_OK;
    }

    static toolkit::UiaFunctions standIns()
    {
        return {&hostProviderFromHwnd, &raiseNotificationEvent};
    }
#endif
};
