// SPDX-License-Identifier: MIT
#include "toolkit/widgets/rounded_rect.h"

#include <QPainter>

#include <algorithm>

namespace toolkit {

RoundedRect::RoundedRect(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedRect::setLook(const ShapeElement &look)
{
    m_look = look;
    resize(measure(pageGeometry(), unbounded));
    update();
}

QSize RoundedRect::measure(const PageGeometry &geometry, int) const
{
    return geometry.size(m_look.size);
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

} // namespace toolkit
