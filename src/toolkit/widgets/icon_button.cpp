// SPDX-License-Identifier: MIT
#include "toolkit/widgets/icon_button.h"

#include <QPainter>

namespace toolkit {

MenuIconButton::MenuIconButton(int iconSize, QColor color, Handler pressed, QWidget *parent)
    : Pressable(parent)
    , m_iconSize(iconSize)
    , m_color(color)
    , m_pressed(std::move(pressed))
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_pressed)
            m_pressed();
    });
}

void MenuIconButton::setLook(int iconSize, QColor color)
{
    m_iconSize = iconSize;
    m_color = color;
    update();
}

void MenuIconButton::setHighlight(QColor highlight, QColor highlightedColor)
{
    m_highlight = highlight;
    m_highlightedColor = highlightedColor;
    update();
}

QSize MenuIconButton::measure(const PageGeometry &geometry, int) const
{
    return geometry.size(QSize(m_iconSize + 2 * margin, m_iconSize + 2 * margin));
}

void MenuIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor bars = m_color;
    if (isDown() || underMouse() || showsFocus()) {
        if (m_highlight.isValid()) {
            painter.setBrush(m_highlight);
            painter.setPen(Qt::NoPen);
            bars = m_highlightedColor;
        } else {
            QColor highlight = m_color;
            highlight.setAlphaF(isDown() ? 0.20f : 0.10f);
            painter.setBrush(highlight);
            painter.setPen(showsFocus() ? QPen(m_color, pageGeometry().line(2)) : Qt::NoPen);
        }
        const qreal inset = pageGeometry().line(1);
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

    // The usual menu glyph on a 24-unit grid: three bars 18 long and 2 thick, 5 apart.
    const qreal unit = pageGeometry().line(m_iconSize) / 24.0;
    const qreal margin = pageGeometry().line(MenuIconButton::margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bars);
    for (const qreal top : {6.0, 11.0, 16.0}) {
        painter.drawRoundedRect(QRectF(margin + 3 * unit, margin + top * unit, 18 * unit, 2 * unit),
                                unit / 2, unit / 2);
    }
}

} // namespace toolkit
