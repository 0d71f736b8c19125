// SPDX-License-Identifier: MIT
#include "toolkit/button.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace toolkit {

// Paints a rounded, shaded button and calls the handler kept in its record. The constructor reads
// the label from the record into the widget's text and connects clicked to callHandler, which
// reads the handler afresh each time. paintEvent picks the shade and radius, then takes the shape
// from shapePixmap, which shares it through Qt's pixmap cache. adopt moves in a newer button's
// record and text, while the style stays as built.
FilledButton::FilledButton(const ButtonStyle &style, Record parameters, QWidget *parent)
    : Pressable(parent)
    , m_style(style)
    , m_parameters(std::move(parameters))
{
    setText(m_parameters.get<QString>(buttonLabelKey));
    QFont labelFont = font();
    labelFont.setPixelSize(m_style.labelPixelSize);
    setFont(labelFont);
    connect(this, &QAbstractButton::clicked, this, &FilledButton::callHandler);
}

void FilledButton::callHandler()
{
    // Looked up now, not when the button was made: the record may hold another handler by then.
    const Handler handler = m_parameters.get<Handler>(buttonHandlerKey);
    // An empty std::function would throw when called. The local copy stays whole even if the call
    // replaces the record.
    if (handler)
        handler();
}

bool FilledButton::canAdopt(const QWidget &newer) const
{
    // The cast is unchecked, so newer must be a FilledButton. adopt leaves the style alone, hence
    // only equal styles match.
    return static_cast<const FilledButton &>(newer).m_style == m_style;
}

void FilledButton::adopt(QWidget &newer)
{
    auto &button = static_cast<FilledButton &>(newer);
    m_parameters = std::move(button.m_parameters);
    if (text() != button.text())
        setText(button.text());
    adoptNames(*this, button);
}

QSize FilledButton::sizeHint() const
{
    const QSize label = fontMetrics().size(Qt::TextSingleLine, text());
    const QSize padded(label.width() + m_style.padding.left() + m_style.padding.right(),
                       label.height() + m_style.padding.top() + m_style.padding.bottom());
    // A 50 by 17 label with padding 16, 8, 16, 8 needs 82 by 33; a minimum of 100 by 30 makes that
    // 100 by 33.
    return padded.expandedTo(m_style.minimumSize);
}

QSize FilledButton::minimumSizeHint() const
{
    return sizeHint();
}

QPixmap FilledButton::shapePixmap(const QColor &fill, qreal radius) const
{
    // Every cell of the board looks alike, and the board is drawn anew after each move: the
    // antialiased, shaded shape is drawn once per look and density, then copied.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("toolkit-filled-button:%1x%2:%3:%4:%5")
                            .arg(width())
                            .arg(height())
                            .arg(radius)
                            .arg(fill.rgba())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    // At ratio 2 a 100 by 40 button gets 200 by 80 pixels, while the painter still works in 100 by
    // 40.
    pixmap = QPixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(QPointF(0, 0), QSizeF(size()));
    QPainterPath outline;
    outline.addRoundedRect(shape, radius, radius);
    // Lighter at the top and darker at the bottom, so the button reads as raised.
    QLinearGradient raised(shape.topLeft(), shape.bottomLeft());
    raised.setColorAt(0, fill.lighter(112));
    raised.setColorAt(1, fill.darker(112));
    painter.fillPath(outline, raised);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void FilledButton::paintEvent(QPaintEvent *)
{
    QColor fill = m_style.fill;
    if (isDown())
        fill = fill.darker(125);
    else if (underMouse())
        fill = fill.lighter(125);
    // Half the shorter side is the limit: at 100 by 40, a corner radius of 30 becomes 20.
    const qreal radius = std::min({m_style.cornerRadius, width() / 2.0, height() / 2.0});

    QPainter painter(this);
    painter.drawPixmap(0, 0, shapePixmap(fill, radius));

    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = 4;
        QPainterPath ring;
        // With 4 taken off each side, radius 20 becomes 16, so the ring runs parallel to the
        // outline; radii under 4 become 0.
        ring.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                            std::max<qreal>(0, radius - inset), std::max<qreal>(0, radius - inset));
        painter.setPen(QPen(m_style.label, 2.5));
        painter.drawPath(ring);
    }

    painter.setPen(m_style.label);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace toolkit
