// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screen/page.h"
#include "toolkit/screen/side_menu.h"
#include "toolkit/screen/widget_tree.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QShortcut;

namespace toolkit {

// The frame of a shown page: a body filling it, the page's shortcuts, and the page's side menu
// (SideMenu), which slides in from the leading edge over the dimmed body. The frame outlives
// rebuilds: each keeps the widgets of the body and of the side menu and sets on them what the new
// description changes (see WidgetTree). The frame gives keyboard focus back to the control (found
// by its object name) that had it when widgets are made afresh.
//
// The frame owns the page's geometry (PageGeometry): the scale the page is shown at and the
// player's text size, which its widgets read. The page's natural size is its layout at scale 1,
// as wide as at the described text size, its texts wrapping to fit (so larger text makes the page
// taller, not wider). In any other frame the page is laid out in the frame's width and shown at
// the largest scale at which it fits whole: texts take the room a wider frame gives, or wrap in a
// narrower one, before the page shrinks. The side menu takes the same geometry. The frame prefers
// the natural size and can be made as small as 300x340.
class PageFrame : public QWidget
{
    Q_OBJECT

public:
    // sideMenuChanged is called whenever the side menu opens or closes.
    PageFrame(bool sideMenuOpen, std::function<void(bool open)> sideMenuChanged,
              QWidget *parent = nullptr);
    ~PageFrame() override;

    // Shows content in place of the previous description, and carries content.key.
    void setContent(FrameContent content);

    void openSideMenu();
    void closeSideMenu();
    bool isSideMenuOpen() const { return m_sideMenu.isOpen(); }

    QWidget *body() const { return m_body.root(); }
    // Null until the side menu first opens.
    QWidget *sideMenu() const { return m_sideMenu.root(); }
    // The sliding panel that holds the side menu; hidden while the menu is closed.
    QWidget *sideMenuPanel() const { return m_sideMenu.panel(); }

    // Gives up the key before the frame goes, so the key finds no frame from now on.
    void retire();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The page's size at scale 1 in the player's text size.
    QSize naturalSize() const;
    // The factor the page is shown at.
    qreal scale() const { return m_geometry.scale; }
    const PageGeometry &pageGeometry() const { return m_geometry; }
    // Draws the page's texts textScale times as large as described, and lays the page out again.
    void setTextScale(qreal textScale);
    // Lays the page out in the frame as it is now, at the largest scale that fits, and places
    // the side menu's panel; called on every change of size, content or text size.
    void layOutPage();

    // How long the side menu takes to slide in or out.
    static constexpr int slideMilliseconds = SideMenu::slideMilliseconds;

    // Whether the side menu slides (the default) or, with animations off, appears and goes at once.
    void setAnimated(bool animated) { m_sideMenu.setAnimated(animated); }
    bool isAnimated() const { return m_sideMenu.isAnimated(); }
    // Whether the side menu is sliding in or out now.
    bool isSliding() const { return m_sideMenu.isSliding(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void bindKey(const FrameKey &key);
    void setShortcuts(std::vector<Shortcut> shortcuts);
    // The measures of the page that fitting it starts from, for the content and text size as
    // they are.
    struct Measures
    {
        QSize natural;
        // No layout of the page at scale 1 is narrower or lower than these.
        int narrowest = 0;
        int lowest = 0;
    };
    const Measures &measures() const;
    // The largest scale at which the page fits available whole.
    qreal fittingScale(QSize available) const;

    FrameKey m_key;
    PageGeometry m_geometry;
    mutable std::optional<Measures> m_measures;
    WidgetTree m_body;
    SideMenu m_sideMenu;
    std::vector<QShortcut *> m_shortcuts;
    std::vector<Shortcut> m_shortcutHandlers;
    bool m_arrived = false;
};

} // namespace toolkit
