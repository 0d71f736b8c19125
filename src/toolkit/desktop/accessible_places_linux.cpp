// SPDX-License-Identifier: MIT
#include "toolkit/desktop/accessible_places.h"

#include "toolkit/widgets/pressable.h"
#include "toolkit/widgets/text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>

namespace toolkit {
namespace {

// Qt 6.4's AT-SPI bridge hands rect() on as it is, and its clients (magnifiers following focus,
// Orca's mouse review) take it for the screen's pixels. On X11 Qt's scaling keeps each screen's
// top-left corner where it is and stretches distances from it by the window's factor, so that is
// what is undone. On Wayland no client learns a global place at all, and surface coordinates are
// already the compositor's own, so what Qt says stays.
bool placesNeedScaling()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The scale of the window that widget is in, and the top-left corner of its screen; a factor of 1
// where places need no scaling.
struct Scaling
{
    qreal factor = 1;
    QPointF origin;
};

Scaling scalingOf(const QWidget *widget)
{
    if (!placesNeedScaling())
        return {};
    const QWindow *window = widget->window()->windowHandle();
    if (!window || !window->screen())
        return {};
    return {window->devicePixelRatio(), window->screen()->geometry().topLeft()};
}

// A point of widget's, on the screen in its pixels. Mapped unrounded: Qt reaches a global place
// through the window's own place in screen pixels, so a window at an odd pixel at 200 % is not
// moved by one.
QPointF onScreen(const QWidget *widget, QPointF local, const Scaling &scaling)
{
    return scaling.origin + (widget->mapToGlobal(local) - scaling.origin) * scaling.factor;
}

// Where a mnemonic's & is in a label, as Qt reads it ("&&" is a plain ampersand); -1 if none.
qsizetype mnemonicIndex(const QString &text)
{
    for (qsizetype at = text.indexOf(u'&'); at != -1 && at + 1 < text.size();
         at = text.indexOf(u'&', at + 2)) {
        if (text.at(at + 1) != u'&')
            return at;
    }
    return -1;
}

QString withoutMnemonic(QString text)
{
    const qsizetype at = mnemonicIndex(text);
    if (at != -1)
        text.remove(at, 1);
    return text.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString mnemonicKey(const QString &text)
{
    const qsizetype at = mnemonicIndex(text);
    if (at == -1)
        return {};
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text.at(at + 1);
}

// The interfaces below say of a widget just what Qt's own would (QAccessibleWidget,
// QAccessibleButton, QAccessibleDisplay: outside Qt's API, so they cannot be built on), and
// tell the place through accessiblePlace. Screen readers must hear exactly what they heard before.
class PlacedWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override { return accessiblePlace(widget(), QAccessibleWidget::rect()); }
};

// A button of no more particular kind than QAbstractButton, as Qt describes one.
class PlacedButton : public PlacedWidget
{
public:
    explicit PlacedButton(QAbstractButton *button)
        : PlacedWidget(button)
    {
        // Qt reads the controlled widgets from the receivers of this signal.
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }

    QAccessible::Role role() const override
    {
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (kind == QAccessible::Accelerator) {
            text = mnemonicKey(button()->text());
        }
        return text.isEmpty() ? PlacedWidget::text(kind) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = PlacedWidget::state();
        if (button()->isCheckable())
            state.checkable = true;
        if (button()->isChecked())
            state.checked = true;
        if (button()->isDown())
            state.pressed = true;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names << PlacedWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction())
            button()->animateClick();
        else if (name == toggleAction())
            button()->toggle();
        else
            PlacedWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// A label, as Qt describes one: read only, named by its text, an image when it shows one.
class PlacedText : public PlacedWidget, public QAccessibleImageInterface
{
public:
    explicit PlacedText(QLabel *label)
        : PlacedWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        if (!label()->pixmap().isNull() || !label()->picture().isNull())
            return QAccessible::Graphic;
        if (label()->movie())
            return QAccessible::Animation;
        return PlacedWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = PlacedWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty()) {
                text = label()->text();
                if (label()->textFormat() == Qt::RichText
                    || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                    QTextDocument document;
                    document.setHtml(text);
                    text = document.toPlainText();
                }
                if (label()->buddy())
                    text = withoutMnemonic(text);
            }
        }
        return text.isEmpty() ? PlacedWidget::text(kind) : text;
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = PlacedWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface *buddy
                = QAccessible::queryAccessibleInterface(label()->buddy()))
                relations.emplace_back(buddy, QAccessible::Labelled);
        }
        return relations;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return PlacedWidget::interface_cast(type);
    }

    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override { return label()->pixmap().size(); }
    QPoint imagePosition() const override
    {
        if (label()->pixmap().isNull())
            return {};
        const Scaling scaling = scalingOf(label());
        if (scaling.factor == 1)
            return label()->mapToGlobal(label()->pos());
        return onScreen(label(), label()->pos(), scaling).toPoint();
    }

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

QRect accessiblePlace(const QWidget *widget, const QRect &reported)
{
    if (reported.isNull())
        return reported;
    const Scaling scaling = scalingOf(widget);
    if (scaling.factor == 1)
        return reported;
    return QRectF(onScreen(widget, QPointF(0, 0), scaling),
                  onScreen(widget, QPointF(widget->width(), widget->height()), scaling))
        .toRect();
}

void installAccessiblePlaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(placedInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace toolkit
