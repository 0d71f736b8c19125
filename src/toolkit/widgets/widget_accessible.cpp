// SPDX-License-Identifier: MIT
#include "toolkit/widgets/widget_accessible.h"

#include "toolkit/desktop/accessible_places.h"
#include "toolkit/widgets/leaves.h"
#include "toolkit/widgets/pressable.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace toolkit {
namespace {

// The interfaces below say of the toolkit's widgets just what Qt's own say of them
// (QAccessibleButton, QAccessibleDisplay and QAccessibleWidget, which are outside Qt's API and
// cannot be built on), and tell the place through accessiblePlace. Only what these widgets use is
// said: their buttons are never checkable and have no mnemonic, their texts are plain, with no
// picture, movie or buddy. Screen readers must hear exactly what Qt's own would have them hear.
class PlacedWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override { return accessiblePlace(widget(), QAccessibleWidget::rect()); }

    // Named as set, or else by what it shows.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty())
                name = shown();
            if (!name.isEmpty())
                return name;
        }
        return QAccessibleWidget::text(kind);
    }

protected:
    // The text the widget shows, if any.
    virtual QString shown() const { return {}; }
};

class PlacedButton : public PlacedWidget
{
public:
    explicit PlacedButton(QAbstractButton *button)
        : PlacedWidget(button, QAccessible::Button)
    {
        // Qt reads the controlled widgets from the receivers of this signal.
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = PlacedWidget::state();
        if (button()->isDown())
            state.pressed = true;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names << PlacedWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction())
            button()->animateClick();
        else
            PlacedWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }

protected:
    QString shown() const override { return button()->text(); }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// A text, read only, named by what it shows.
class PlacedText : public PlacedWidget
{
public:
    explicit PlacedText(QLabel *label)
        : PlacedWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = PlacedWidget::state();
        state.readOnly = true;
        return state;
    }

protected:
    QString shown() const override { return label()->text(); }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

// The first class of Qt's own that object's class is made from.
const QMetaObject *qtClassOf(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    while (meta && QLatin1String(meta->className()).startsWith(QLatin1String("toolkit::")))
        meta = meta->superClass();
    return meta;
}

// Asked for each class of an object's, its own first: only that first question is answered, so a
// widget being destroyed, which is a plain QWidget by then, is left to Qt's factory (which
// declines one). Qt would describe these as QAccessibleButton, QAccessibleDisplay and a plain
// QAccessibleWidget; the window and the announcer have interfaces of their own.
QAccessibleInterface *placedInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType()
        || className != QLatin1String(object->metaObject()->className())
        || !className.startsWith(QLatin1String("toolkit::")))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *button = qobject_cast<Pressable *>(widget))
        return new PlacedButton(button);
    if (auto *text = qobject_cast<Text *>(widget))
        return new PlacedText(text);
    if (qtClassOf(widget) == &QWidget::staticMetaObject && !widget->isWindow())
        return new PlacedWidget(widget);
    return nullptr;
}

} // namespace

void installWidgetAccessible()
{
    static const bool installed = [] {
        installAccessiblePlaces(placedInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace toolkit
