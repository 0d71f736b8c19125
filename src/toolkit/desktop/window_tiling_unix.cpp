// SPDX-License-Identifier: MIT
#include "toolkit/desktop/window_tiling.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QLibrary>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace toolkit {
namespace {

// The few calls of libxcb's this needs, from the copy that Qt's X11 platform has loaded: linked
// into the program, libxcb would come first in the loader's search order and make every symbol
// lookup at start slower, on every platform.
struct Xcb
{
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_get_property_value_length) propertyValueLength = nullptr;

    bool resolve()
    {
        const auto find = [](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                QLibrary::resolve(QStringLiteral("xcb"), 1, name));
            return function != nullptr;
        };
        return find(internAtom, "xcb_intern_atom") && find(internAtomReply, "xcb_intern_atom_reply")
            && find(getProperty, "xcb_get_property")
            && find(getPropertyReply, "xcb_get_property_reply")
            && find(propertyValue, "xcb_get_property_value")
            && find(propertyValueLength, "xcb_get_property_value_length");
    }

    xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name) const
    {
        const xcb_intern_atom_cookie_t cookie
            = internAtom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
        xcb_intern_atom_reply_t *reply = internAtomReply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
};

} // namespace

// On X11 the window manager says it in the window's _NET_WM_STATE (the EWMH's
// _NET_WM_STATE_MAXIMIZED_VERT and _HORZ): the answer is read again whenever that property
// changes. Elsewhere (Wayland) never tiled.
struct TilingWatch::Watch : QAbstractNativeEventFilter
{
    Xcb xcb;
    QWindow *window = nullptr;
    std::function<void(bool)> changed;
    xcb_connection_t *connection = nullptr;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t vertical = XCB_ATOM_NONE;
    xcb_atom_t horizontal = XCB_ATOM_NONE;
    bool tiled = false;

    bool readTiled() const
    {
        const xcb_get_property_cookie_t cookie = xcb.getProperty(
            connection, 0, static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 0, 64);
        xcb_get_property_reply_t *reply = xcb.getPropertyReply(connection, cookie, nullptr);
        bool alongVertical = false;
        bool alongHorizontal = false;
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb.propertyValue(reply));
            const int count = xcb.propertyValueLength(reply) / 4;
            for (int i = 0; i < count; ++i) {
                alongVertical = alongVertical || atoms[i] == vertical;
                alongHorizontal = alongHorizontal || atoms[i] == horizontal;
            }
        }
        std::free(reply);
        return alongVertical != alongHorizontal;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->atom != state || notify->window != window->winId())
            return false;
        const bool now = readTiled();
        if (now != tiled) {
            tiled = now;
            changed(now);
        }
        return false;
    }
};

TilingWatch::TilingWatch(QWindow *window, std::function<void(bool)> changed)
{
    // Only Qt's X11 platform: others may answer as X11 too (offscreen, which then tries to open
    // a display of its own), with no connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window)
        return;
    auto watch = std::make_unique<Watch>();
    if (!watch->xcb.resolve())
        return;
    m_watch = std::move(watch);
    m_watch->window = window;
    m_watch->changed = std::move(changed);
    m_watch->connection = x11->connection();
    m_watch->state = m_watch->xcb.atomNamed(m_watch->connection, "_NET_WM_STATE");
    m_watch->vertical = m_watch->xcb.atomNamed(m_watch->connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    m_watch->horizontal
        = m_watch->xcb.atomNamed(m_watch->connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    m_watch->tiled = m_watch->readTiled();
    qGuiApp->installNativeEventFilter(m_watch.get());
}

TilingWatch::~TilingWatch()
{
    if (m_watch && qGuiApp)
        qGuiApp->removeNativeEventFilter(m_watch.get());
}

bool TilingWatch::tiled() const
{
    return m_watch && m_watch->tiled;
}

} // namespace toolkit
