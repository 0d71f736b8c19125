// SPDX-License-Identifier: MIT
#include "toolkit/screen/side_menu.h"

#include "toolkit/widgets/page_geometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace toolkit {
namespace {

constexpr int widestPanel = 304;
// Room left beside the panel on a narrow window, to press and dismiss it.
constexpr int scrimReach = 56;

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
class SideMenu::Scrim : public QWidget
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
class SideMenu::Panel : public QWidget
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

SideMenu::SideMenu(QWidget *frame, const PageGeometry *geometry, const WidgetTree *body, bool open,
                   std::function<void(bool)> changed)
    : m_frame(frame)
    , m_geometry(geometry)
    , m_body(body)
    , m_changed(std::move(changed))
    , m_open(open)
    // Made before the body's widgets, which the frame lowers beneath them.
    , m_scrim(new Scrim([this] { close(); }, frame))
    , m_panel(new Panel(frame))
    , m_tree(m_panel, geometry)
    , m_slide(new QPropertyAnimation(m_panel, "pos", frame))
{
    m_panel->setObjectName(QStringLiteral("sideMenuPanel"));

    m_slide->setDuration(slideMilliseconds);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(m_slide, &QPropertyAnimation::finished, frame, [this] {
        if (!m_open) {
            m_scrim->hide();
            m_panel->hide();
        }
        // The slide moved what was painted and painted only what it uncovered, so glyphs
        // there were drawn in pieces, whose antialiased edges can differ from whole ones: once
        // still, the frame is painted whole.
        m_frame->update();
    });

    m_scrim->setVisible(m_open);
    m_panel->setVisible(m_open);
}

SideMenu::~SideMenu() = default;

void SideMenu::setContent(Element description, const SideMenuLook &look)
{
    m_panel->setLook(look.panel, look.edge);
    m_scrim->setColor(look.scrim);
    m_description = std::move(description);
    if (root() || m_open)
        showDescription();
}

void SideMenu::showDescription()
{
    const WidgetTree::Shown shown = m_tree.show(m_description);
    if (shown.madeAfresh)
        m_tree.root()->show();
    if (shown.resized)
        fitPanel();
}

void SideMenu::open()
{
    if (m_open)
        return;
    const QWidget *focused = QApplication::focusWidget();
    m_focusBeforeMenu
        = focused && m_frame->isAncestorOf(focused) ? focused->objectName() : QString();
    showDescription();
    setOpen(true);
    const QList<QWidget *> focusable = focusableWithin(m_panel);
    if (!focusable.isEmpty())
        focusable.first()->setFocus(Qt::OtherFocusReason);
}

void SideMenu::close()
{
    if (!m_open)
        return;
    // Focus goes back before the panel hides: a hidden panel that still held it would have Qt
    // move it on to the next control first, one focus change (and one screen-reader line) too
    // many.
    const QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == m_frame || m_panel->isAncestorOf(focused))) {
        QWidget *body = m_body->root();
        QWidget *again = m_focusBeforeMenu.isEmpty() || !body
            ? nullptr
            : body->findChild<QWidget *>(m_focusBeforeMenu);
        (again ? again : m_frame)->setFocus(Qt::OtherFocusReason);
    }
    setOpen(false);
}

void SideMenu::setOpen(bool open)
{
    m_open = open;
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
    if (m_changed)
        m_changed(open);
}

QWidget *SideMenu::panel() const
{
    return m_panel;
}

void SideMenu::setAnimated(bool animated)
{
    if (animated == m_animated)
        return;
    m_animated = animated;
    // A slide under way ends where it was going.
    if (!animated && isSliding()) {
        m_slide->stop();
        placePanel(m_open);
        m_scrim->setVisible(m_open);
        m_panel->setVisible(m_open);
    }
}

bool SideMenu::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

void SideMenu::layOut()
{
    if (isSliding())
        fitPanel();
    else
        placePanel(m_open);
}

void SideMenu::frameResized()
{
    m_scrim->setGeometry(m_frame->rect());
    const bool sliding = isSliding();
    m_slide->stop();
    placePanel(m_open);
    if (sliding && !m_open) {
        m_scrim->hide();
        m_panel->hide();
    }
}

int SideMenu::panelWidth() const
{
    return std::max(0,
                    std::min(m_geometry->length(widestPanel),
                             m_frame->width() - m_geometry->length(scrimReach)));
}

void SideMenu::placePanel(bool open)
{
    m_panel->move(open ? 0 : -panelWidth(), 0);
    fitPanel();
}

void SideMenu::fitPanel()
{
    m_panel->resize(panelWidth(), m_frame->height());
    if (PageItem *menu = m_tree.rootItem())
        menu->place(m_panel->rect());
}

bool SideMenu::keyPressed(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || !m_open)
        return false;
    close();
    event->accept();
    return true;
}

bool SideMenu::focusNextPrev(bool next)
{
    // While open the menu holds the keyboard, as it holds the mouse over the scrim.
    if (!m_open)
        return false;
    const QList<QWidget *> focusable = focusableWithin(m_panel);
    if (focusable.isEmpty())
        return true;
    qsizetype at = focusable.indexOf(QApplication::focusWidget());
    at = at < 0 ? 0 : (at + (next ? 1 : focusable.size() - 1)) % focusable.size();
    focusable.at(at)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace toolkit

#include "side_menu.moc"
