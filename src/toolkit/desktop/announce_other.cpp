// SPDX-License-Identifier: MIT
#include "toolkit/desktop/speaker.h"

#include "toolkit/desktop/accessible_places.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace toolkit {
namespace {

// Orca 43 speaks a notification each time one is shown, and Qt 6.4 has no announcement event
// yet: so a line is announced by showing an unseen label with that role and the line as its name.
// (On Qt 6.8 or later, QAccessibleAnnouncementEvent does this.)
class NotificationLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NotificationLabel(QWidget *window)
        : QLabel(window)
    {
        setObjectName(QStringLiteral("announcer"));
        installRole();
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Unseen: one pixel just outside the window, so that showing it again repaints nothing.
        setGeometry(-1, -1, 1, 1);
        lower();
    }

    void show(const QString &line)
    {
        hide();
        setText(line);
        setAccessibleName(line);
        QLabel::show();
    }

private:
    static QAccessibleInterface *accessibleFor(const QString &, QObject *object);

    // Once the application object exists, which it does once there is a window to announce in.
    static void installRole()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&accessibleFor);
            return true;
        }();
        Q_UNUSED(installed);
    }
};

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }

    QRect rect() const override { return accessiblePlace(widget(), QAccessibleWidget::rect()); }
};

QAccessibleInterface *NotificationLabel::accessibleFor(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<NotificationLabel *>(object))
        return new AnnouncerAccessible(label);
    return nullptr;
}

} // namespace

Speaker speakerFor(QWidget *window)
{
    // The label is the window's child, and goes with it.
    auto *label = new NotificationLabel(window);
    return [label](const QString &line) { label->show(line); };
}

} // namespace toolkit

#include "announce_other.moc"
