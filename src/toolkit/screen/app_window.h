// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/desktop/appearance.h"
#include "toolkit/desktop/window_tiling.h"
#include "toolkit/screen/application.h"
#include "toolkit/screen/page_stack.h"
#include "toolkit/screen/window_size_policy.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace toolkit {

// The one window of an application: its title, font and locale, and the page stack that shows
// the initial route's page at first. The icon is set once the first frame is painted: nothing
// on screen needs it before then.
//
// The pages are described in the appearance that appearance (which must outlive the window)
// gives: read when the window is made and again just before its first frame is painted (an answer
// that has arrived by then is in that frame; none is waited for), then followed on every change.
// Without a source, the default look. In high contrast with the system's colours, a change of the
// application's palette describes the shown page again too. F11 toggles full screen.
class AppWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AppWindow(AppDescription description, AppearanceSource *appearance = nullptr,
                       QWidget *parent = nullptr);

    PageStack &pages() { return *m_pages; }

    // Keeps the window inside its screen's room for windows (QScreen::availableGeometry) with
    // its frame, as sizePolicy() has it: from now on, when it is first shown, when that room
    // changes and when the window lands on a screen too small for it. Called before show(), it
    // opens at the natural size when that fits and at the largest that does otherwise, where the
    // window manager places it (or where move() put it, moved in only if that lies outside).
    void keepInsideScreen();
    // Full screen, or back to the window as it was before (F11 does the same).
    void toggleFullScreen();
    // Whether the window follows the page's natural size, which grows and shrinks with the
    // player's text size (within the screen, when it is kept inside), or keeps the size the
    // player gave it, the page scaled to fit.
    const WindowSizePolicy &sizePolicy() const { return m_sizePolicy; }
    bool isSizedByPlayer() const { return m_sizePolicy.isSizedByPlayer(); }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the page in appearance, and matches the window's frame to it.
    void followAppearance(const Appearance &appearance);
    static bool frameDark(const Appearance &appearance);
    void setIconFromFiles();
    QSize naturalPageSize() const;
    QMargins frameMarginsNow() const;
    // The room the window is kept inside; empty where it is not kept inside one, or where the
    // screen has not yet told it at the display's scale of now.
    QRect availableArea() const;
    // The window's place and size as the screen shows them, in the page's pixels.
    QRect shownGeometry() const;
    // Neither maximised, tiled, full screen nor minimised: the size and place are the window's own.
    bool inNormalState() const;
    void tilingChanged(bool tiled);
    // Gives a window that is still at its natural size the page's natural size now.
    void followNaturalSize();
    void keepInsideArea();
    // A move or resize in the normal state, once the events that came with it have arrived.
    void settledInNormalState();
    // Judges a move or resize not yet judged, before a rule reads the policy.
    void judgePendingMove();
    // Notes where the window lies in its normal state, the place it comes back to.
    void notePlace();
    // Back in the normal state: the normal place, at the size the window wants now.
    void comeBack();
    void restoreNormalPlace();
    void landedOnScreen(QScreen *screen);
    // Follows a new display scale (device pixels per pixel).
    void followDensity();
    void setOwnGeometry(const QRect &geometry);

    PageStack *m_pages;
    QStringList m_iconFiles;
    QPointer<AppearanceSource> m_appearance;
    bool m_exposed = false;
    bool m_keepInsideScreen = false;
    Qt::WindowStates m_stateBeforeFullScreen;
    WindowSizePolicy m_sizePolicy;
    QMetaObject::Connection m_availableAreaWatch;
    QMetaObject::Connection m_densityWatch;
    QMetaObject::Connection m_areaScaleWatch;
    // The display's scale when the screen last told its room for windows; 0 before it is shown.
    qreal m_areaRatio = 0;
    qreal m_ratio = 0;
    std::unique_ptr<TilingWatch> m_tiling;
    QTimer m_settleInNormalState;
    bool m_resizedInNormalState = false;
    QMargins m_normalFrame;
    // Back in the normal state, and the system's own restore not yet arrived.
    bool m_comingBack = false;
};

} // namespace toolkit
