// SPDX-License-Identifier: MIT
#include "toolkit/widgets/leaves.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace toolkit {
namespace {

// Room that no text of a page fills, for measuring a line that may not wrap.
constexpr int unwrappedRoom = 1 << 20;

// The text as shown when it wraps: blanks that begin or end a line only hold room, and room is
// what a wrapping text lacks, so they go, as they would at any line's end.
QString withoutEndBlanks(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(u'\n');
}

} // namespace

Text::Text(QWidget *parent)
    : QLabel(parent)
    , PageItem(this)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool Text::setLook(const TextElement &newer, const TextElement *older)
{
    m_look = newer;
    const bool resized = !older || newer.text != older->text || newer.roomFor != older->roomFor
        || newer.pixelSize != older->pixelSize || newer.alignment != older->alignment;
    if (!older || newer.color != older->color) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, newer.color);
        setPalette(palette);
    }
    if (!older || newer.alignment != older->alignment)
        setAlignment(newer.alignment);
    if (resized) {
        forgetMeasures();
        m_wrapped = withoutEndBlanks(newer.text);
    }
    if (!older || newer.text != older->text)
        setText(newer.text);
    if (!older || newer.pixelSize != older->pixelSize)
        applyFont();
    return resized;
}

QFont Text::fontOf(int pixels) const
{
    QFont sized = font();
    sized.setPixelSize(pixels);
    return sized;
}

void Text::forgetMeasures()
{
    m_measured.fill({});
    m_lines.fill({});
}

const Text::Lines &Text::linesAt(int pixels) const
{
    for (const Lines &lines : m_lines) {
        if (lines.pixels == pixels)
            return lines;
    }
    const QFontMetrics metrics
        = font().pixelSize() == pixels ? fontMetrics() : QFontMetrics(fontOf(pixels));
    const int flags = int(m_look.alignment);
    const QRect room(0, 0, unwrappedRoom, unwrappedRoom);
    const QSize text = metrics.boundingRect(room, flags, m_look.text).size();
    const int roomFor
        = m_look.roomFor.isEmpty() ? 0 : metrics.boundingRect(room, flags, m_look.roomFor).width();
    Lines &lines = m_lines[m_nextLines];
    m_nextLines = (m_nextLines + 1) % m_lines.size();
    lines = {pixels, std::max(text.width(), roomFor), text.height()};
    return lines;
}

QSize Text::measure(const PageGeometry &geometry, int width) const
{
    const int pixels = geometry.textPixels(m_look.pixelSize);
    // Its narrowest: the words, or the room kept for them, at the described size.
    const int describedPixels = geometry.describedText().textPixels(m_look.pixelSize);
    for (const Measured &measured : m_measured) {
        if (measured.pixels == pixels && measured.width == width && measured.size.isValid()
            && measured.describedPixels == describedPixels)
            return measured.size;
    }

    const Lines lines = linesAt(pixels);
    const int narrowest
        = describedPixels == pixels ? lines.longest : linesAt(describedPixels).longest;
    const int wrapAt = std::clamp(width, narrowest, std::max(narrowest, lines.longest));
    QSize size(wrapAt, lines.height);
    if (wrapAt < lines.longest) {
        const QRect wrapped
            = QFontMetrics(fontOf(pixels))
                  .boundingRect(QRect(0, 0, wrapAt, unwrappedRoom),
                                int(m_look.alignment) | Qt::TextWordWrap, m_wrapped);
        size = QSize(std::max(wrapAt, wrapped.width()), wrapped.height());
    }
    m_measured[m_nextMeasured] = {pixels, describedPixels, width, size};
    m_nextMeasured = (m_nextMeasured + 1) % m_measured.size();
    return size;
}

void Text::applyFont()
{
    const int pixels = pageGeometry().textPixels(m_look.pixelSize);
    if (font().pixelSize() != pixels)
        setFont(fontOf(pixels));
}

void Text::place(const QRect &rect)
{
    applyFont();
    const QString &shown = wraps(rect.width()) ? m_wrapped : m_look.text;
    if (text() != shown)
        setText(shown);
    setGeometry(rect);
}

bool Text::wraps(int width) const
{
    return width < linesAt(pageGeometry().textPixels(m_look.pixelSize)).longest;
}

RoundedRect::RoundedRect(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedRect::setLook(const ShapeElement &look)
{
    m_look = look;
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
