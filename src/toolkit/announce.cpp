// SPDX-License-Identifier: MIT
#include "toolkit/announce.h"

#include "toolkit/application.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>

namespace toolkit {
namespace {

// Orca 43 speaks a notification each time one is shown, and Qt 6.4 has no announcement event
// yet: so a line is announced by showing an unseen label with that role and the line as its name.
// (On Qt 6.8 or later, QAccessibleAnnouncementEvent does this.)
class Announcer : public QLabel
{
public:
    explicit Announcer(QWidget *window)
        : QLabel(window)
    {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Unseen: one pixel just outside the window, so that showing it again repaints nothing.
        setGeometry(-1, -1, 1, 1);
        lower();
        window->installEventFilter(this);
    }

    void say(const QString &line)
    {
        m_pending = line;
        // A window that has yet to come up says the line once it is active, after its title.
        if (window()->isVisible())
            sayPending();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window() && event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
            sayPending();
        return QLabel::eventFilter(watched, event);
    }

private:
    void sayPending()
    {
        const QString line = std::exchange(m_pending, QString());
        hide();
        setText(line);
        setAccessibleName(line);
        show();
    }

    QString m_pending;
};

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }
};

// A plain top-level widget would reach screen readers as a nameless pane, not as a window.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }
};

QAccessibleInterface *toolkitAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (dynamic_cast<Announcer *>(widget))
        return new AnnouncerAccessible(widget);
    if (className == QLatin1String(AppWindow::staticMetaObject.className()))
        return new WindowAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(toolkitAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void announce(QWidget *within, const QString &line)
{
    if (!within || line.isEmpty())
        return;
    QWidget *window = within->window();
    auto *announcer = static_cast<Announcer *>(
        window->findChild<QLabel *>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly));
    if (!announcer)
        announcer = new Announcer(window);
    announcer->say(line);
}

} // namespace toolkit
