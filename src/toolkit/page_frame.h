// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/page.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPropertyAnimation;

namespace toolkit {

// The frame of a shown page: a body filling it, and a side menu that slides in from the leading
// edge over the dimmed body. The frame outlives rebuilds. A rebuild keeps the body's widgets when
// the new body pairs up with them (see Adoptable) and swaps the whole body in otherwise; the side
// menu is swapped in every time. The frame keeps whether the side menu is open and gives keyboard
// focus back to the control (found by its object name) that had it. A press on the dimmed body or
// Esc closes the side menu.
class PageFrame : public QWidget
{
    Q_OBJECT

public:
    // sideMenuChanged is called whenever the side menu opens or closes.
    PageFrame(bool sideMenuOpen, std::function<void(bool open)> sideMenuChanged,
              QWidget *parent = nullptr);
    ~PageFrame() override;

    // Shows content in place of the previous body and side menu, and carries content.key.
    void setContent(FrameContent content);

    void openSideMenu();
    void closeSideMenu();
    bool isSideMenuOpen() const { return m_sideMenuOpen; }

    QWidget *body() const { return m_body; }
    QWidget *sideMenu() const { return m_sideMenu; }
    // The sliding panel that holds the side menu; hidden while the menu is closed.
    QWidget *sideMenuPanel() const { return m_panel; }

    // Gives up the key before the frame goes, so the key finds no frame from now on.
    void retire();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How long the side menu takes to slide in or out.
    static constexpr int slideMilliseconds = 180;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    class Scrim;

    void bindKey(const FrameKey &key);
    void setSideMenuOpen(bool open);
    void placePanel(bool open);
    int panelWidth() const;
    void focusFirstIn(QWidget *container);

    std::function<void(bool)> m_sideMenuChanged;
    bool m_sideMenuOpen;
    FrameKey m_key;
    QWidget *m_body = nullptr;
    QWidget *m_sideMenu = nullptr;
    Scrim *m_scrim;
    QWidget *m_panel;
    QPropertyAnimation *m_slide;
    QString m_focusBeforeMenu;
};

} // namespace toolkit
