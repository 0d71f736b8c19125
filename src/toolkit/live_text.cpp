// SPDX-License-Identifier: MIT
#include "toolkit/live_text.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace toolkit {
namespace {

// Screen readers announce an alert when it shows; a label they read only when asked.
class LiveTextAccessible : public QAccessibleWidget
{
public:
    explicit LiveTextAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::AlertMessage)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *liveTextAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(LiveText::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new LiveTextAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

LiveText::LiveText(const QString &text, QWidget *parent)
    : Text(text, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(liveTextAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void LiveText::adopt(QWidget &newer)
{
    const QString before = accessibleName();
    Text::adopt(newer);
    if (isVisible() && !accessibleName().isEmpty() && accessibleName() != before) {
        // Screen readers on Linux speak an alert when it comes into view; showing it again, within
        // this one pass of the event loop, tells them without a flicker on the screen.
        hide();
        show();
    }
}

void LiveText::showEvent(QShowEvent *event)
{
    Text::showEvent(event);
    announce();
}

void LiveText::announce()
{
    if (accessibleName().isEmpty())
        return;
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace toolkit
