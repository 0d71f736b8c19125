// SPDX-License-Identifier: MIT
#include "toolkit/layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace toolkit {

Evenly::Evenly(QWidget *parent)
    : QWidget(parent)
{
}

Text::Text(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Text::setLook(const TextElement &newer, const TextElement *older)
{
    bool measure = !older || newer.roomFor != older->roomFor;
    if (!older || newer.pixelSize != older->pixelSize) {
        QFont font = this->font();
        font.setPixelSize(newer.pixelSize);
        setFont(font);
        measure = true;
    }
    if (!older || newer.color != older->color) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, newer.color);
        setPalette(palette);
    }
    if (!older || newer.alignment != older->alignment)
        setAlignment(newer.alignment);
    if (!older || newer.text != older->text)
        setText(newer.text);
    if (measure) {
        // Measured once per font and words, not on every change of the text itself.
        setMinimumWidth(newer.roomFor.isEmpty() ? 0
                                                : fontMetrics()
                                                      .boundingRect(QRect(0, 0, 4000, 4000),
                                                                    int(alignment()), newer.roomFor)
                                                      .width());
    }
}

RoundedRect::RoundedRect(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedRect::setLook(const ShapeElement &look)
{
    m_look = look;
    setFixedSize(look.size);
    update();
}

void RoundedRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.color);
    const qreal radius = std::min({m_look.radius, width() / 2.0, height() / 2.0});
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

Stack::Stack(QWidget *parent)
    : QWidget(parent)
{
}

void Stack::place(QWidget *child, QPoint offset, bool centred)
{
    child->resize(child->sizeHint().expandedTo(child->minimumSize()));
    child->raise();
    m_placements.push_back({child, offset, centred});
    arrange();
    updateGeometry();
}

void Stack::setPlacement(std::size_t index, QPoint offset, bool centred)
{
    Placement &placement = m_placements.at(index);
    placement.offset = offset;
    placement.centred = centred;
    arrange();
    updateGeometry();
}

void Stack::fitChildren()
{
    bool resized = false;
    for (const Placement &placement : m_placements) {
        const QSize size = placement.child->sizeHint().expandedTo(placement.child->minimumSize());
        if (size != placement.child->size()) {
            placement.child->resize(size);
            resized = true;
        }
    }
    if (resized) {
        arrange();
        updateGeometry();
    }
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

void Column::addGap(int height)
{
    m_layout->addSpacing(height);
}

void Column::addRow(const std::vector<QWidget *> &children)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    for (QWidget *child : children)
        row->addWidget(child);
    row->addStretch();
    m_layout->addLayout(row);
}

void Column::addCentred(QWidget *child)
{
    m_layout->addWidget(child, 0, Qt::AlignHCenter);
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
