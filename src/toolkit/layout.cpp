// SPDX-License-Identifier: MIT
#include "toolkit/layout.h"

#include "toolkit/page_scale.h"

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
    m_look = newer;
    bool measure = !older || newer.roomFor != older->roomFor;
    if (!older || newer.pixelSize != older->pixelSize) {
        applyFont();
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
    if (measure)
        measureRoom();
    if (measure || newer.text != older->text || newer.alignment != older->alignment)
        m_naturalSize = QSize();
}

void Text::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    applyFont();
    measureRoom();
}

void Text::setTextScale(qreal textScale)
{
    if (textScale == m_textScale)
        return;
    m_textScale = textScale;
    m_naturalSize = QSize();
    applyFont();
    measureRoom();
}

void Text::applyFont()
{
    QFont font = this->font();
    font.setPixelSize(std::max(1, scaled(m_look.pixelSize, m_scale * m_textScale)));
    setFont(font);
}

void Text::measureRoom()
{
    // Measured once per font and words, not on every change of the text itself.
    setMinimumWidth(m_look.roomFor.isEmpty() ? 0
                                             : fontMetrics()
                                                   .boundingRect(QRect(0, 0, 4000, 4000),
                                                                 int(alignment()), m_look.roomFor)
                                                   .width());
}

QSize Text::naturalSize() const
{
    if (m_naturalSize.isValid())
        return m_naturalSize;
    QFont font = this->font();
    font.setPixelSize(std::max(1, scaled(m_look.pixelSize, m_textScale)));
    const QFontMetrics metrics(font);
    const QRect room(0, 0, 4000, 4000);
    m_naturalSize = metrics.boundingRect(room, int(m_look.alignment), m_look.text).size();
    if (!m_look.roomFor.isEmpty())
        m_naturalSize.setWidth(
            std::max(m_naturalSize.width(),
                     metrics.boundingRect(room, int(m_look.alignment), m_look.roomFor).width()));
    return m_naturalSize;
}

RoundedRect::RoundedRect(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedRect::setLook(const ShapeElement &look)
{
    m_look = look;
    setFixedSize(scaled(look.size, m_scale));
    update();
}

void RoundedRect::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    setFixedSize(scaled(m_look.size, m_scale));
}

void RoundedRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.color);
    const qreal corner = std::min({radius(), width() / 2.0, height() / 2.0});
    painter.drawRoundedRect(QRectF(rect()), corner, corner);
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

void Stack::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    fitChildren();
    arrange();
    updateGeometry();
}

QSize Stack::reach(QPoint offset, bool centred, QSize size)
{
    return {centred ? size.width() : offset.x() + size.width(), offset.y() + size.height()};
}

void Stack::arrange()
{
    for (const Placement &placement : m_placements) {
        QPoint at(scaled(placement.offset.x(), m_scale), scaled(placement.offset.y(), m_scale));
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
        const QPoint offset(scaled(placement.offset.x(), m_scale),
                            scaled(placement.offset.y(), m_scale));
        extent = extent.expandedTo(reach(offset, placement.centred, size));
    }
    return extent;
}

QSize Stack::sizeHint() const
{
    return minimumSizeHint() + 2 * scaled(margin, m_scale);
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
    m_gaps.emplace_back(m_layout->itemAt(m_layout->count() - 1)->spacerItem(), height);
}

void Column::setScale(qreal scale)
{
    for (auto &[spacer, height] : m_gaps)
        spacer->changeSize(0, scaled(height, scale), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The rows keep their measures until told: the column is asked its size before Qt lays it
    // out again.
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QLayout *row = m_layout->itemAt(i)->layout())
            row->invalidate();
    }
    m_layout->invalidate();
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
