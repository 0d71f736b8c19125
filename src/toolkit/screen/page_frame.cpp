// SPDX-License-Identifier: MIT
#include "toolkit/screen/page_frame.h"

#include "toolkit/desktop/announce.h"
#include "toolkit/widgets/page_scale.h"
#include "toolkit/widgets/tool_tip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QShortcut>

namespace toolkit {
namespace {

constexpr int widestPanel = 304;
// Room left beside the panel on a narrow window, to press and dismiss it.
constexpr int scrimReach = 56;
constexpr QSize smallestWindow{300, 340};

QString focusedNameWithin(const QWidget *container)
{
    const QWidget *focused = QApplication::focusWidget();
    if (focused && container->isAncestorOf(focused))
        return focused->objectName();
    return {};
}

QList<QWidget *> focusableWithin(QWidget *container)
{
    QList<QWidget *> found;
    for (QWidget *widget = container->nextInFocusChain(); widget && widget != container;
         widget = widget->nextInFocusChain()) {
        if (container->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)
            && widget->isVisibleTo(container) && widget->isEnabled())
            found.append(widget);
    }
    return found;
}

} // namespace

// Dims the body while the side menu is open, and closes the menu when pressed.
class PageFrame::Scrim : public QWidget
{
    Q_OBJECT

public:
    Scrim(std::function<void()> pressed, QWidget *parent)
        : QWidget(parent)
        , m_pressed(std::move(pressed))
    {
    }

    // Nothing is painted while color is invalid: the scrim still takes the presses.
    void setColor(const QColor &color)
    {
        if (color == m_color)
            return;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_color.isValid())
            QPainter(this).fillRect(rect(), m_color);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_pressed();
    }

private:
    std::function<void()> m_pressed;
    QColor m_color;
};

// Holds the side menu: filled in its colour, with a line along its open edge when one is given.
class PageFrame::Panel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setLook(const QColor &fill, const QColor &edge)
    {
        if (fill == m_fill && edge == m_edge)
            return;
        m_fill = fill;
        m_edge = edge;
        setAttribute(Qt::WA_OpaquePaintEvent, fill.isValid() && fill.alpha() == 255);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        if (m_edge.isValid())
            painter.fillRect(QRect(width() - edgeWidth, 0, edgeWidth, height()), m_edge);
    }

private:
    static constexpr int edgeWidth = 2;
    QColor m_fill;
    QColor m_edge;
};

PageFrame::PageFrame(bool sideMenuOpen, std::function<void(bool)> sideMenuChanged, QWidget *parent)
    : QWidget(parent)
    , m_sideMenuChanged(std::move(sideMenuChanged))
    , m_sideMenuOpen(sideMenuOpen)
    , m_scrim(new Scrim([this] { closeSideMenu(); }, this))
    , m_panel(new Panel(this))
    , m_body(this, &m_geometry)
    , m_sideMenu(m_panel, &m_geometry)
    , m_slide(new QPropertyAnimation(m_panel, "pos", this))
{
    // The frame holds keyboard focus only when given it, never from a press: a press on no
    // control (the page around the board, the dimmed body, the side menu around its entries)
    // leaves focus where it is, as in the desktop's own windows. The player keeps their place, and
    // a press on the dimmed body moves focus once, when the menu closes.
    setFocusPolicy(Qt::NoFocus);
    m_panel->setObjectName(QStringLiteral("sideMenuPanel"));

    m_slide->setDuration(slideMilliseconds);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_sideMenuOpen) {
            m_scrim->hide();
            m_panel->hide();
        }
        // The slide moved what was painted and painted only what it uncovered, so glyphs
        // there were drawn in pieces, whose antialiased edges can differ from whole ones: once
        // still, the frame is painted whole.
        update();
    });

    m_scrim->setVisible(m_sideMenuOpen);
    m_panel->setVisible(m_sideMenuOpen);
}

PageFrame::~PageFrame()
{
    retire();
}

void PageFrame::retire()
{
    if (m_key.m_slot->frame == this)
        m_key.m_slot->frame = nullptr;
    m_key = FrameKey();
}

void PageFrame::bindKey(const FrameKey &key)
{
    if (key == m_key)
        return;
    retire();
    m_key = key;
    m_key.m_slot->frame = this;
}

void PageFrame::setContent(FrameContent content)
{
    const QString focused = focusedNameWithin(this);
    bindKey(content.key);

    const WidgetTree::Shown shown = m_body.show(std::move(content.body));
    if (shown.madeAfresh) {
        m_body.root()->lower();
        m_body.root()->show();
    }
    if (shown.resized)
        m_measures.reset();
    // A frame not yet shown has no size of its own: its first resize lays the page out.
    if (isVisible() && shown.resized)
        layOutPage();
    m_panel->setLook(content.sideMenuLook.panel, content.sideMenuLook.edge);
    m_scrim->setColor(content.sideMenuLook.scrim);
    setToolTipColors(content.toolTipLook.background, content.toolTipLook.text);
    m_sideMenuDescription = std::move(content.sideMenu);
    if (m_sideMenu.root() || m_sideMenuOpen)
        showSideMenu();
    setShortcuts(std::move(content.shortcuts));

    if (!std::exchange(m_arrived, true)) {
        // Said before the focus moves, so the screen reader tells where the page starts last.
        announce(this, content.arrival);
        if (auto *first = findChild<QWidget *>(content.initialFocus);
            first && !content.initialFocus.isEmpty())
            first->setFocus(Qt::OtherFocusReason);
    } else if (!focused.isEmpty() && focusedNameWithin(this).isEmpty()) {
        if (auto *again = findChild<QWidget *>(focused))
            again->setFocus(Qt::OtherFocusReason);
    }
    updateGeometry();
}

void PageFrame::showSideMenu()
{
    const WidgetTree::Shown shown = m_sideMenu.show(m_sideMenuDescription);
    if (shown.madeAfresh)
        m_sideMenu.root()->show();
    if (shown.resized)
        fitPanel();
}

void PageFrame::setTextScale(qreal textScale)
{
    if (textScale == m_geometry.textScale)
        return;
    m_geometry.textScale = textScale;
    m_measures.reset();
    setToolTipTextScale(textScale);
    if (isVisible())
        layOutPage();
    updateGeometry();
}

const PageFrame::Measures &PageFrame::measures() const
{
    if (!m_measures) {
        const PageItem &page = *m_body.rootItem();
        const PageGeometry natural = m_geometry.natural();
        // As wide as at the described text size, where no text wraps.
        const int width = page.measure(natural.describedText(), 0).width();
        m_measures = Measures{page.measure(natural, width), page.measure(natural, 0).width(),
                              page.measure(natural, PageItem::unbounded).height()};
    }
    return *m_measures;
}

QSize PageFrame::naturalSize() const
{
    return body() ? measures().natural : QSize();
}

qreal PageFrame::fittingScale(QSize available) const
{
    const Measures &page = measures();
    // The page as laid out at its natural size, scaled: exactly 1 at that size.
    const qreal scaledWhole = pageScale(page.natural, available);
    const qreal bound = std::min(qreal(available.width()) / std::max(1, page.narrowest),
                                 qreal(available.height()) / std::max(1, page.lowest));
    // Only wrapping the texts otherwise than at the natural size can do better; below a fifth
    // of a percent it is not worth a page that differs from the natural one scaled.
    constexpr qreal worthIt = 1.002;
    if (bound <= scaledWhole * worthIt)
        return scaledWhole;
    const auto fits = [&](qreal scale) {
        const QSize size
            = m_body.rootItem()->measure({scale, m_geometry.textScale}, available.width());
        return size.width() <= available.width() && size.height() <= available.height();
    };
    qreal low = scaledWhole, high = bound;
    for (int step = 0; step < 12 && high - low > 0.001; ++step) {
        const qreal middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low > scaledWhole * worthIt ? low : scaledWhole;
}

void PageFrame::layOutPage()
{
    if (!body())
        return;
    m_geometry.scale = fittingScale(size());
    m_body.rootItem()->place(rect());
    // A panel sliding in or out keeps its place; it only takes its new size.
    if (m_slide->state() == QAbstractAnimation::Running)
        fitPanel();
    else
        placePanel(m_sideMenuOpen);
}

void PageFrame::setShortcuts(std::vector<Shortcut> shortcuts)
{
    const bool sameKeys = std::equal(
        shortcuts.begin(), shortcuts.end(), m_shortcutHandlers.begin(), m_shortcutHandlers.end(),
        [](const Shortcut &a, const Shortcut &b) { return a.keys == b.keys; });
    m_shortcutHandlers = std::move(shortcuts);
    if (sameKeys)
        return; // the kept shortcuts call the new handlers
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();
    for (std::size_t i = 0; i < m_shortcutHandlers.size(); ++i) {
        auto *shortcut = new QShortcut(m_shortcutHandlers[i].keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            if (const Handler handler = m_shortcutHandlers[i].activated)
                handler();
        });
        m_shortcuts.push_back(shortcut);
    }
}

void PageFrame::openSideMenu()
{
    if (m_sideMenuOpen)
        return;
    m_focusBeforeMenu = focusedNameWithin(this);
    showSideMenu();
    setSideMenuOpen(true);
    focusFirstIn(m_panel);
}

void PageFrame::closeSideMenu()
{
    if (!m_sideMenuOpen)
        return;
    // Focus goes back before the panel hides: a hidden panel that still held it would have Qt
    // move it on to the next control first, one focus change (and one screen-reader line) too
    // many.
    const QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == this || m_panel->isAncestorOf(focused))) {
        QWidget *again = m_focusBeforeMenu.isEmpty() || !body()
            ? nullptr
            : body()->findChild<QWidget *>(m_focusBeforeMenu);
        (again ? again : this)->setFocus(Qt::OtherFocusReason);
    }
    setSideMenuOpen(false);
}

void PageFrame::setSideMenuOpen(bool open)
{
    m_sideMenuOpen = open;
    // A closing menu lets presses through at once: the body is the user's again, even while the
    // menu is still sliding out.
    m_scrim->setAttribute(Qt::WA_TransparentForMouseEvents, !open);
    m_panel->setAttribute(Qt::WA_TransparentForMouseEvents, !open);
    m_scrim->show();
    m_scrim->raise();
    m_panel->show();
    m_panel->raise();
    m_slide->stop();
    if (m_animated) {
        m_slide->setStartValue(m_panel->pos());
        m_slide->setEndValue(QPoint(open ? 0 : -panelWidth(), 0));
        m_slide->start();
    } else {
        placePanel(open);
        m_scrim->setVisible(open);
        m_panel->setVisible(open);
    }
    if (m_sideMenuChanged)
        m_sideMenuChanged(open);
}

QWidget *PageFrame::sideMenuPanel() const
{
    return m_panel;
}

void PageFrame::setAnimated(bool animated)
{
    if (animated == m_animated)
        return;
    m_animated = animated;
    // A slide under way ends where it was going.
    if (!animated && m_slide->state() == QAbstractAnimation::Running) {
        m_slide->stop();
        placePanel(m_sideMenuOpen);
        m_scrim->setVisible(m_sideMenuOpen);
        m_panel->setVisible(m_sideMenuOpen);
    }
}

bool PageFrame::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

int PageFrame::panelWidth() const
{
    return std::max(0,
                    std::min(scaled(widestPanel, scale()), width() - scaled(scrimReach, scale())));
}

void PageFrame::placePanel(bool open)
{
    m_panel->move(open ? 0 : -panelWidth(), 0);
    fitPanel();
}

void PageFrame::fitPanel()
{
    m_panel->resize(panelWidth(), height());
    if (PageItem *menu = m_sideMenu.rootItem())
        menu->place(m_panel->rect());
}

void PageFrame::focusFirstIn(QWidget *container)
{
    const QList<QWidget *> focusable = focusableWithin(container);
    if (!focusable.isEmpty())
        focusable.first()->setFocus(Qt::OtherFocusReason);
}

QSize PageFrame::sizeHint() const
{
    return body() ? naturalSize() : QWidget::sizeHint();
}

QSize PageFrame::minimumSizeHint() const
{
    // The page shows whole in any window, scaled down: a window narrower or lower than this is of
    // no use to a player, whatever the page's natural size.
    return body() ? naturalSize().boundedTo(smallestWindow) : QWidget::minimumSizeHint();
}

void PageFrame::resizeEvent(QResizeEvent *)
{
    layOutPage();
    m_scrim->setGeometry(rect());
    const bool sliding = m_slide->state() == QAbstractAnimation::Running;
    m_slide->stop();
    placePanel(m_sideMenuOpen);
    if (sliding && !m_sideMenuOpen) {
        m_scrim->hide();
        m_panel->hide();
    }
}

void PageFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_sideMenuOpen) {
        closeSideMenu();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PageFrame::focusNextPrevChild(bool next)
{
    // While the side menu is open it holds the keyboard, as it holds the mouse over the scrim.
    if (!m_sideMenuOpen)
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget *> focusable = focusableWithin(m_panel);
    if (focusable.isEmpty())
        return true;
    qsizetype at = focusable.indexOf(QApplication::focusWidget());
    at = at < 0 ? 0 : (at + (next ? 1 : focusable.size() - 1)) % focusable.size();
    focusable.at(at)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace toolkit

#include "page_frame.moc"
