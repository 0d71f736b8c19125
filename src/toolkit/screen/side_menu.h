// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screen/page.h"
#include "toolkit/screen/widget_tree.h"

#include <functional>

class QKeyEvent;
class QPropertyAnimation;
class QWidget;

namespace toolkit {

// The side menu of a page frame: a panel that slides in from the frame's leading edge over the
// body, which it dims, and the widgets of the menu's description inside the panel. It outlives
// rebuilds as the frame does: each keeps the menu's widgets and sets on them what the new
// description changes (see WidgetTree); they are made when the menu first opens.
//
// While open, the menu holds the player: a press on the dimmed body closes it, Esc closes it,
// and Tab and Shift+Tab go round its entries alone. Opening it moves focus to its first entry;
// closing it gives focus straight back to the body's control that had it when the menu opened,
// however it was opened.
class SideMenu
{
public:
    // The panel and the dimming are made now, children of frame; the menu is laid out at
    // geometry's scale, and gives focus back into body. Both must outlive the menu. changed is
    // called whenever the menu opens or closes.
    SideMenu(QWidget *frame, const PageGeometry *geometry, const WidgetTree *body, bool open,
             std::function<void(bool open)> changed);
    ~SideMenu();
    SideMenu(const SideMenu &) = delete;
    SideMenu &operator=(const SideMenu &) = delete;

    // Shows description (at once if the menu is open or was ever opened) in look's colours.
    void setContent(Element description, const SideMenuLook &look);

    void open();
    void close();
    bool isOpen() const { return m_open; }

    // The widget made from the menu's description; null until the menu first opens.
    QWidget *root() const { return m_tree.root(); }
    // The sliding panel that holds the menu; hidden while the menu is closed.
    QWidget *panel() const;

    // How long the menu takes to slide in or out.
    static constexpr int slideMilliseconds = 180;

    // Whether the menu slides (the default) or, with animations off, appears and goes at once.
    void setAnimated(bool animated);
    bool isAnimated() const { return m_animated; }
    // Whether the menu is sliding in or out now.
    bool isSliding() const;

    // Gives the panel its place and size for the frame and the scale as they are now; a panel
    // sliding in or out keeps its place and only takes its new size.
    void layOut();
    // Follows a new size of the frame: the dimming covers it, and a slide under way ends where
    // it was going.
    void frameResized();

    // The frame's key presses and Tab moves that reach it: true where the open menu takes them
    // for itself (Esc closes it; Tab stays among its entries).
    bool keyPressed(QKeyEvent *event);
    bool focusNextPrev(bool next);

private:
    class Scrim;
    class Panel;

    void setOpen(bool open);
    void showDescription();
    void placePanel(bool open);
    // Gives the panel its size at the page's scale where it is, and lays out the menu in it.
    void fitPanel();
    int panelWidth() const;

    QWidget *m_frame;
    const PageGeometry *m_geometry;
    const WidgetTree *m_body;
    std::function<void(bool)> m_changed;
    bool m_open;
    Scrim *m_scrim;
    Panel *m_panel;
    WidgetTree m_tree;
    Element m_description;
    QPropertyAnimation *m_slide;
    bool m_animated = true;
    QString m_focusBeforeMenu;
};

} // namespace toolkit
