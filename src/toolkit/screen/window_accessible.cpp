// SPDX-License-Identifier: MIT
#include "toolkit/screen/window_accessible.h"

#include "toolkit/desktop/accessible_places.h"
#include "toolkit/screen/app_window.h"
#include "toolkit/widgets/widget_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace toolkit {
namespace {

// A plain top-level widget would reach screen readers as a nameless pane, not as a window.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }

    QRect rect() const override { return accessiblePlace(widget(), QAccessibleWidget::rect()); }
};

QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    if (object && object->isWidgetType()
        && className == QLatin1String(AppWindow::staticMetaObject.className()))
        return new WindowAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installWindowAccessible()
{
    static const bool installed = [] {
        installWidgetAccessible();
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace toolkit
