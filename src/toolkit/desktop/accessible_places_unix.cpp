// SPDX-License-Identifier: MIT
#include "toolkit/desktop/accessible_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace toolkit {
namespace {

// Built for Qt 6 only (see CMakeLists.txt). Its AT-SPI bridge (in 6.4, which the game is built
// with, and in the development branch read in late 2026) hands rect() on as it is, and its clients
// (magnifiers following focus, Orca's mouse review) take it for the screen's pixels. On X11 Qt's
// scaling keeps each screen's top-left corner where it is and stretches distances from it by the
// window's factor, so that is what is undone. On Wayland no client learns a global place at all,
// and surface coordinates are already the compositor's own, so what Qt says stays.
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

void installAccessiblePlaces(QAccessible::InterfaceFactory factory)
{
    QAccessible::installFactory(factory);
}

} // namespace toolkit
