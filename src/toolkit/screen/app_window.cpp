// SPDX-License-Identifier: MIT
#include "toolkit/screen/app_window.h"

#include "toolkit/desktop/window_frame.h"
#include "toolkit/screen/page_frame.h"
#include "toolkit/screen/window_accessible.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace toolkit {

AppWindow::AppWindow(AppDescription description, AppearanceSource *appearance, QWidget *parent)
    : QWidget(parent)
    , m_pages(new PageStack(std::move(description.routes), this))
    , m_iconFiles(std::move(description.iconFiles))
    , m_appearance(appearance)
{
    installWindowAccessible();
    m_settleInNormalState.setSingleShot(true);
    m_settleInNormalState.setInterval(0);
    connect(&m_settleInNormalState, &QTimer::timeout, this, &AppWindow::settledInNormalState);
    if (appearance) {
        m_pages->setAppearance(appearance->current());
        connect(appearance, &AppearanceSource::changed, this, &AppWindow::followAppearance);
    }
    setWindowTitle(description.title);
    QFont font = this->font();
    font.setFamily(description.fontFamily);
    setFont(font);
    setLocale(description.locale);
    m_pages->push(description.initialRoute);
    resize(sizeHint());
    m_sizePolicy.asked(size(), devicePixelRatioF());

    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &AppWindow::toggleFullScreen);
}

void AppWindow::keepInsideScreen()
{
    m_keepInsideScreen = true;
    if (isVisible())
        return;
    // A place given with move() is kept; otherwise the window manager chooses one.
    const std::optional<QRect> given
        = testAttribute(Qt::WA_Moved) ? std::optional(geometry()) : std::nullopt;
    const WindowSizePolicy::Placement placement = m_sizePolicy.beforeFirstFrame(
        naturalPageSize(), given, frameMarginsNow(), availableArea());
    if (placement.position)
        setOwnGeometry(QRect(*placement.position, placement.size));
    else if (placement.size != size()) {
        m_sizePolicy.asked(placement.size, devicePixelRatioF());
        resize(placement.size);
    }
}

QMargins AppWindow::frameMarginsNow() const
{
    // Where the system knows the frame before the window is shown (Windows), it counts from the
    // start; elsewhere it is known once the window manager has framed the window.
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

QRect AppWindow::availableArea() const
{
    // Between a new display scale and the screen's room in it, the room is not known: the window
    // stays where it is until the room arrives, and is then kept inside it.
    const bool roomAtOldScale = m_areaRatio != 0 && m_areaRatio != devicePixelRatioF();
    return m_keepInsideScreen && !roomAtOldScale ? screen()->availableGeometry() : QRect();
}

bool AppWindow::inNormalState() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        && !(m_tiling && m_tiling->tiled());
}

void AppWindow::tilingChanged(bool tiled)
{
    // Untiled, the window goes back as from maximised.
    if (!tiled)
        comeBack();
}

void AppWindow::comeBack()
{
    // Where the system has restored the window by the time it tells the state (X11's window
    // managers), now; where it restores it only afterwards (a Wayland compositor's configure,
    // which gives the size from before), once more when that size arrives.
    m_comingBack = true;
    QTimer::singleShot(0, this, &AppWindow::restoreNormalPlace);
}

void AppWindow::keepInsideArea()
{
    judgePendingMove();
    if (!m_keepInsideScreen || !inNormalState())
        return;
    const QRect shown = shownGeometry();
    const QRect place
        = m_sizePolicy.keepInside(naturalPageSize(), shown, frameMarginsNow(), availableArea());
    if (place != shown || place != geometry())
        setOwnGeometry(place);
}

QRect AppWindow::shownGeometry() const
{
    // After a new display scale the native window has its place and size in the page's new
    // pixels before the widget hears of them: the window's own are the ones on the screen.
    return windowHandle() ? windowHandle()->geometry() : geometry();
}

void AppWindow::followDensity()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == std::exchange(m_ratio, ratio) || !m_exposed)
        return;
    // Qt keeps the window's size in pixels of the page and gives it a new size on the screen,
    // but Qt 6.4 keeps the backing store at the old scale where the size in the page's pixels is
    // unchanged: it is made again, and the whole window painted into it. A window at its natural
    // size that the new scale resized takes the natural size again.
    if (backingStore())
        backingStore()->resize(size());
    update();
    QTimer::singleShot(0, this, &AppWindow::followNaturalSize);
}

void AppWindow::landedOnScreen(QScreen *screen)
{
    disconnect(m_availableAreaWatch);
    disconnect(m_densityWatch);
    disconnect(m_areaScaleWatch);
    if (screen) {
        m_areaRatio = devicePixelRatioF();
        // Noted as the room changes, at the scale Qt has then: after a new display scale, Qt may
        // tell the window its new scale before the screen its room at that scale (X11's Xft/DPI).
        m_areaScaleWatch = connect(screen, &QScreen::availableGeometryChanged, this,
                                   [this] { m_areaRatio = devicePixelRatioF(); });
        m_availableAreaWatch = connect(screen, &QScreen::availableGeometryChanged, this,
                                       &AppWindow::keepInsideArea, Qt::QueuedConnection);
        // The display's scale changes with its logical DPI (Xft/DPI on X11), not always with a
        // resize in the page's pixels.
        m_densityWatch = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                 &AppWindow::followDensity, Qt::QueuedConnection);
    }
    followDensity();
    if (!m_keepInsideScreen || !inNormalState())
        return;
    judgePendingMove();
    if (const auto place
        = m_sizePolicy.landedOn(naturalPageSize(), geometry(), frameMarginsNow(), availableArea()))
        setOwnGeometry(*place);
}

void AppWindow::setOwnGeometry(const QRect &geometry)
{
    m_sizePolicy.asked(geometry.size(), devicePixelRatioF());
    // The window's smallest size follows the page's at once, not when Qt next lays it out: a
    // page whose text shrank may be given a size below the smallest of its larger text.
    if (layout())
        layout()->activate();
    const bool widgetSized = size() == geometry.size();
    setGeometry(geometry);
    // Where the widget has not yet heard of a size that the display's new scale gave the native
    // window, it takes its own for unchanged and asks for no new size: it is resized through
    // another size, so that Qt resizes, lays out and paints it all.
    if (widgetSized && windowHandle() && windowHandle()->geometry().size() != geometry.size()) {
        const QRect through = geometry.adjusted(0, 0, 1, 1);
        m_sizePolicy.asked(through.size(), devicePixelRatioF());
        setGeometry(through);
        m_sizePolicy.asked(geometry.size(), devicePixelRatioF());
        setGeometry(geometry);
    }
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (inNormalState()) {
        m_resizedInNormalState = true;
        m_settleInNormalState.start();
    }
    followDensity();
}

void AppWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (inNormalState())
        m_settleInNormalState.start();
}

void AppWindow::judgePendingMove()
{
    // A rule that runs before the move or resize was judged takes it as settled: the window is in
    // its normal state, so the move was not that of a new state.
    if (m_settleInNormalState.isActive()) {
        m_settleInNormalState.stop();
        settledInNormalState();
    }
}

void AppWindow::settledInNormalState()
{
    // Judged once the events that came with the move or resize have arrived: a system may tell
    // the size of a new state (Windows, maximised) before the state itself.
    const bool resized = std::exchange(m_resizedInNormalState, false);
    if (!inNormalState())
        return;
    const qreal ratioBefore = m_sizePolicy.ratio();
    if (resized)
        m_sizePolicy.resized(size(), devicePixelRatioF());
    if (std::exchange(m_comingBack, false)) {
        restoreNormalPlace();
        return;
    }
    notePlace();
    // Resized by a new display scale, which may come after the scale itself was heard of.
    if (ratioBefore != 0 && m_sizePolicy.ratio() != ratioBefore)
        followNaturalSize();
}

void AppWindow::notePlace()
{
    // Only once the window manager has placed the window: before, the place is Qt's guess. Not
    // off every screen either: Windows moves a window it minimises to -32000, -32000, which Qt
    // may tell before it tells the window minimised.
    if (!m_exposed || !QGuiApplication::screenAt(geometry().center()))
        return;
    m_sizePolicy.placed(geometry().topLeft(), screen()->geometry().topLeft(), devicePixelRatioF());
    // The frame as the normal state has it: full screen has none, and the way back is measured
    // before the window manager has framed the window again.
    m_normalFrame = frameMarginsNow();
}

QSize AppWindow::naturalPageSize() const
{
    return m_pages->topFrame() ? m_pages->topFrame()->naturalSize() : QSize();
}

void AppWindow::followNaturalSize()
{
    judgePendingMove();
    // A maximised, full-screen or minimised window takes the natural size when it comes back.
    if (!inNormalState())
        return;
    const QRect shown = shownGeometry();
    const auto place
        = m_sizePolicy.follow(naturalPageSize(), shown, frameMarginsNow(), availableArea());
    if (place && (*place != shown || *place != geometry()))
        setOwnGeometry(*place);
}

void AppWindow::restoreNormalPlace()
{
    if (!inNormalState())
        return;
    const auto place = m_sizePolicy.restored(naturalPageSize(), m_normalFrame, availableArea(),
                                             screen()->geometry().topLeft(), devicePixelRatioF());
    if (place && *place != geometry())
        setOwnGeometry(*place);
}

void AppWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        setWindowState(m_stateBeforeFullScreen);
    } else {
        m_stateBeforeFullScreen = windowState() & ~Qt::WindowFullScreen;
        setWindowState(m_stateBeforeFullScreen | Qt::WindowFullScreen);
    }
}

void AppWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window exists now but is not yet on screen: its frame matches the page from the start.
    if (!m_exposed)
        setWindowFrameDark(this, frameDark(m_pages->appearance()));
    if (!m_exposed && windowHandle()) {
        windowHandle()->installEventFilter(this);
        m_tiling = std::make_unique<TilingWatch>(windowHandle(),
                                                 [this](bool tiled) { tilingChanged(tiled); });
        // Qt has given the window its size on the new screen by the time this arrives.
        connect(windowHandle(), &QWindow::screenChanged, this, &AppWindow::landedOnScreen,
                Qt::QueuedConnection);
        landedOnScreen(windowHandle()->screen());
    }
}

void AppWindow::changeEvent(QEvent *event)
{
    // Back from maximised, full screen or minimised, the window goes to its own normal place,
    // once the window manager has restored it, with the size it wants now.
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates away
            = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if ((before & away) && !(windowState() & away))
            comeBack();
    }
    if (event->type() == QEvent::PaletteChange && m_pages->appearance().highContrast
        && m_pages->appearance().systemColors)
        m_pages->refresh();
    QWidget::changeEvent(event);
}

bool AppWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints its first frame while it handles its first exposure: the settings that
    // have arrived by then are in it, and the icon follows.
    if (event->type() == QEvent::Expose && watched == windowHandle() && !m_exposed) {
        m_exposed = true;
        watched->removeEventFilter(this);
        if (inNormalState())
            notePlace();
        if (m_appearance)
            followAppearance(m_appearance->current());
        if (!m_iconFiles.isEmpty())
            QTimer::singleShot(0, this, &AppWindow::setIconFromFiles);
        // Once the window manager has placed and framed the window, the frame counts too.
        if (m_keepInsideScreen)
            QTimer::singleShot(0, this, &AppWindow::keepInsideArea);
    }
    return QWidget::eventFilter(watched, event);
}

void AppWindow::followAppearance(const Appearance &appearance)
{
    const bool frameWasDark = frameDark(m_pages->appearance());
    const QSize natural = naturalPageSize();
    m_pages->setAppearance(appearance);
    // Only a new natural size moves the window: a window that the player dragged partly off the
    // screen stays there when the colours change.
    if (naturalPageSize() != natural)
        followNaturalSize();
    if (frameDark(appearance) != frameWasDark && windowHandle())
        setWindowFrameDark(this, frameDark(appearance));
}

bool AppWindow::frameDark(const Appearance &appearance)
{
    // In high contrast the system draws every frame in the player's own colours.
    return appearance.dark && !appearance.highContrast;
}

void AppWindow::setIconFromFiles()
{
    if (m_iconFiles.isEmpty())
        return;
    QIcon icon;
    for (const QString &file : std::as_const(m_iconFiles)) {
        // Named as PNG, so no image plugin is loaded to guess what the file holds.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            qWarning("the window icon %s cannot be read: %s", qPrintable(file),
                     qPrintable(reader.errorString()));
        else
            icon.addPixmap(QPixmap::fromImage(image));
    }
    m_iconFiles.clear();
    if (!icon.isNull())
        setWindowIcon(icon);
}

} // namespace toolkit
