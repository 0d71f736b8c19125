// SPDX-License-Identifier: MIT
#include "toolkit/desktop/window_tiling.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace toolkit {
namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

// On X11 the window manager says it in the window's _NET_WM_STATE (the EWMH's
// _NET_WM_STATE_MAXIMIZED_VERT and _HORZ): the answer is read again whenever that property
// changes. Elsewhere (Wayland) never tiled.
struct TilingWatch::Watch : QAbstractNativeEventFilter
{
    QWindow *window = nullptr;
    std::function<void(bool)> changed;
    xcb_connection_t *connection = nullptr;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t vertical = XCB_ATOM_NONE;
    xcb_atom_t horizontal = XCB_ATOM_NONE;
    bool tiled = false;

    bool readTiled() const
    {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 0, 64);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
        bool alongVertical = false;
        bool alongHorizontal = false;
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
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
    // Other platforms of Qt's (offscreen, for one) may answer as X11 with no connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window)
        return;
    m_watch = std::make_unique<Watch>();
    m_watch->window = window;
    m_watch->changed = std::move(changed);
    m_watch->connection = x11->connection();
    m_watch->state = atomNamed(m_watch->connection, "_NET_WM_STATE");
    m_watch->vertical = atomNamed(m_watch->connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    m_watch->horizontal = atomNamed(m_watch->connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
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
