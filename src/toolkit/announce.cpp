// SPDX-License-Identifier: MIT
#include "toolkit/announce.h"

#include <QEvent>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>
#else
#include "toolkit/accessible_places.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#endif

#include <utility>

namespace toolkit {
namespace {

#ifdef Q_OS_WIN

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

// The line itself goes to UI Automation; this only keeps it while the window has yet to come up.
using AnnouncerBase = QObject;

#else

// Orca 43 speaks a notification each time one is shown, and Qt 6.4 has no announcement event
// yet: so a line is announced by showing an unseen label with that role and the line as its name.
// (On Qt 6.8 or later, QAccessibleAnnouncementEvent does this.)
using AnnouncerBase = QLabel;

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }

    QRect rect() const override { return accessiblePlace(widget(), QAccessibleWidget::rect()); }
};

#endif

// Says the lines of one window, whose child it is.
class Announcer : public AnnouncerBase
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window)
        : AnnouncerBase(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("announcer"));
#ifndef Q_OS_WIN
        installRole();
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Unseen: one pixel just outside the window, so that showing it again repaints nothing.
        setGeometry(-1, -1, 1, 1);
        lower();
#endif
        window->installEventFilter(this);
    }

    void say(const QString &line)
    {
        m_pending = line;
        // A window that has yet to come up says the line once it is active, after its title; on
        // Windows it has no window handle to raise it from before that either.
        if (m_window->isVisible())
            sayPending();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
            sayPending();
        return AnnouncerBase::eventFilter(watched, event);
    }

private:
    void sayPending()
    {
        const QString line = std::exchange(m_pending, QString());
#ifdef Q_OS_WIN
        raiseNotification(m_window, line);
#else
        hide();
        setText(line);
        setAccessibleName(line);
        show();
#endif
    }

#ifndef Q_OS_WIN
    static QAccessibleInterface *accessibleFor(const QString &, QObject *object)
    {
        if (auto *announcer = qobject_cast<Announcer *>(object))
            return new AnnouncerAccessible(announcer);
        return nullptr;
    }

    // Once the application object exists, which it does once there is a window to announce in.
    static void installRole()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&accessibleFor);
            return true;
        }();
        Q_UNUSED(installed);
    }
#endif

    QWidget *m_window;
    QString m_pending;
};

} // namespace

#ifdef Q_OS_WIN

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

void setUiaResolver(UiaResolver resolver)
{
    uiaResolver = resolver ? resolver : &systemUiaFunctions;
}

#endif

void announce(QWidget *within, const QString &line)
{
    if (!within || line.isEmpty())
        return;
    QWidget *window = within->window();
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->say(line);
}

} // namespace toolkit

#include "announce.moc"
