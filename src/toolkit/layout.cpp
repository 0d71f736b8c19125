// SPDX-License-Identifier: MIT
#include "toolkit/layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace toolkit {

Text::Text(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

bool Text::canAdopt(const QWidget &newer) const
{
    const auto &text = static_cast<const Text &>(newer);
    // The family comes from the window, which the newer text has not joined yet: compare what
    // the text sets itself.
    return text.font().pixelSize() == font().pixelSize() && text.font().weight() == font().weight()
        && text.palette().color(QPalette::WindowText) == palette().color(QPalette::WindowText)
        && text.alignment() == alignment() && text.minimumSize() == minimumSize()
        && text.textFormat() == textFormat();
}

void Text::adopt(QWidget &newer)
{
    const auto &text = static_cast<const Text &>(newer);
    if (text.text() != this->text())
        setText(text.text());
    adoptNames(*this, text);
}

std::unique_ptr<Text> makeText(const QString &text, int pixelSize, QColor color,
                               Qt::Alignment alignment)
{
    auto label = std::make_unique<Text>(text);
    styleText(*label, pixelSize, color, alignment);
    return label;
}

void styleText(QLabel &label, int pixelSize, QColor color, Qt::Alignment alignment)
{
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(alignment);
    QFont font = label.font();
    font.setPixelSize(pixelSize);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
    label.setAttribute(Qt::WA_TransparentForMouseEvents);
}

RoundedRect::RoundedRect(QSize size, qreal radius, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_color(color)
{
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool RoundedRect::canAdopt(const QWidget &newer) const
{
    const auto &shape = static_cast<const RoundedRect &>(newer);
    return shape.size() == size() && shape.m_radius == m_radius && shape.m_color == m_color;
}

void RoundedRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    const qreal radius = std::min({m_radius, width() / 2.0, height() / 2.0});
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

Stack::Stack(QWidget *parent)
    : QWidget(parent)
{
}

QWidget *Stack::place(std::unique_ptr<QWidget> child, QPoint offset)
{
    return add(std::move(child), offset, false);
}

QWidget *Stack::placeCentredHorizontally(std::unique_ptr<QWidget> child, int top)
{
    return add(std::move(child), QPoint(0, top), true);
}

QWidget *Stack::add(std::unique_ptr<QWidget> child, QPoint offset, bool centred)
{
    QWidget *placed = child.release();
    placed->setParent(this);
    placed->resize(placed->sizeHint().expandedTo(placed->minimumSize()));
    placed->raise();
    m_placements.push_back({placed, offset, centred});
    arrange();
    placed->show();
    updateGeometry();
    return placed;
}

void Stack::arrange()
{
    for (const Placement &placement : m_placements) {
        QPoint at = placement.offset;
        if (placement.centred)
            at.setX((width() - placement.child->width()) / 2);
        placement.child->move(at);
    }
}

QSize Stack::minimumSizeHint() const
{
    QSize extent(0, 0);
    for (const Placement &placement : m_placements) {
        const QSize size = placement.child->size();
        const int right = placement.centred ? size.width() : placement.offset.x() + size.width();
        extent = extent.expandedTo(QSize(right, placement.offset.y() + size.height()));
    }
    return extent;
}

QSize Stack::sizeHint() const
{
    return minimumSizeHint() + 2 * margin;
}

bool Stack::canAdopt(const QWidget &newer) const
{
    const auto &stack = static_cast<const Stack &>(newer);
    return stack.autoFillBackground() == autoFillBackground()
        && stack.palette().color(QPalette::Window) == palette().color(QPalette::Window)
        && std::equal(m_placements.begin(), m_placements.end(), stack.m_placements.begin(),
                      stack.m_placements.end(), samePlaces);
}

void Stack::adopt(QWidget &newer)
{
    const auto &stack = static_cast<const Stack &>(newer);
    for (std::size_t i = 0; i < m_placements.size(); ++i)
        m_placements[i].child->resize(stack.m_placements[i].child->size());
    arrange();
    updateGeometry();
}

void Stack::resizeEvent(QResizeEvent *)
{
    arrange();
}

Column::Column(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

bool Column::canAdopt(const QWidget &newer) const
{
    return static_cast<const Column &>(newer).m_items == m_items;
}

void Column::addGap(int height)
{
    m_items.emplace_back('g', height);
    m_layout->addSpacing(height);
}

void Column::addRow(std::vector<std::unique_ptr<QWidget>> children)
{
    m_items.emplace_back('r', int(children.size()));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    for (auto &child : children)
        row->addWidget(child.release());
    row->addStretch();
    m_layout->addLayout(row);
}

QWidget *Column::addCentred(std::unique_ptr<QWidget> child)
{
    m_items.emplace_back('c', 0);
    QWidget *added = child.release();
    m_layout->addWidget(added, 0, Qt::AlignHCenter);
    return added;
}

bool Column::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The layout has placed the children by the time these reach the column.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest
        || event->type() == QEvent::Show)
        maskToChildren();
    return handled;
}

void Column::maskToChildren()
{
    QRegion children;
    for (const QObject *object : this->children()) {
        if (const auto *child = qobject_cast<const QWidget *>(object); child && !child->isHidden())
            children += child->geometry();
    }
    setMask(children);
}

} // namespace toolkit
