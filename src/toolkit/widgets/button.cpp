// SPDX-License-Identifier: MIT
#include "toolkit/widgets/button.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <array>
#include <bit>

namespace toolkit {
namespace {

constexpr qreal borderWidth = 2;
constexpr qreal ringInset = 4;
constexpr qreal ringWidth = 2.5;

QPixmap drawShape(const ShapeKey &key)
{
    QPixmap pixmap(key.size * key.ratio);
    pixmap.setDevicePixelRatio(key.ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(QPointF(0, 0), QSizeF(key.size));
    QPainterPath outline;
    outline.addRoundedRect(shape, key.radius, key.radius);
    const QColor fill = QColor::fromRgba(key.fill);
    if (key.flat) {
        painter.fillPath(outline, fill);
    } else {
        // Lighter at the top and darker at the bottom, so the button reads as raised.
        QLinearGradient raised(shape.topLeft(), shape.bottomLeft());
        raised.setColorAt(0, fill.lighter(112));
        raised.setColorAt(1, fill.darker(112));
        painter.fillPath(outline, raised);
    }
    if (qAlpha(key.border) != 0) {
        const qreal inset = key.borderWidth / 2;
        QPainterPath line;
        line.addRoundedRect(shape.adjusted(inset, inset, -inset, -inset),
                            std::max<qreal>(0, key.radius - inset),
                            std::max<qreal>(0, key.radius - inset));
        painter.strokePath(line, QPen(QColor::fromRgba(key.border), key.borderWidth));
    }
    return pixmap;
}

// Every cell of the board looks alike, and cells are repainted after each move: the antialiased,
// shaded shape is drawn once per look and density and shared by every button of that look, in
// Qt's pixmap cache, which goes with the application.
QPixmap sharedShape(const ShapeKey &key)
{
    // Named by the key's numbers as they are: written out as text (QString::asprintf), they
    // cost a move some 30,000 instructions more (bench/callgrind.sh), nearly a tenth of it.
    constexpr QStringView prefix = u"toolkit/button-shape:";
    const std::array<quint64, 6> numbers{quint64(quint32(key.size.width())) << 32
                                             | quint32(key.size.height()),
                                         std::bit_cast<quint64>(key.radius),
                                         quint64(key.flat) << 32 | key.fill,
                                         std::bit_cast<quint64>(key.ratio),
                                         key.border,
                                         std::bit_cast<quint64>(key.borderWidth)};
    const auto characters = std::bit_cast<std::array<char16_t, 24>>(numbers);
    QString name;
    name.reserve(prefix.size() + qsizetype(characters.size()));
    name.append(prefix).append(QStringView(characters.data(), qsizetype(characters.size())));

    QPixmap pixmap;
    if (!QPixmapCache::find(name, &pixmap)) {
        pixmap = drawShape(key);
        QPixmapCache::insert(name, pixmap);
    }
    return pixmap;
}

// A label's size in a font: as drawn (its advance, to centre it) and as laid out (whole pixels).
struct LabelMetrics
{
    bool measured = false;
    QFont font;
    QString text;
    QSizeF shown;
    QSize laidOut;
};

// Measuring a label shapes it, and the cells' labels are few ("X", "O") and alike: the last
// measures of every button are shared, so a mark measured once costs the next cell nothing, and a
// new text size shapes each label once, not once a cell.
const LabelMetrics &labelMetrics(const QFont &font, const QString &text)
{
    static std::array<LabelMetrics, 8> kept;
    static std::size_t next = 0;
    // The fonts go with the application that made them, not after it.
    static const bool forgotten = [] {
        qAddPostRoutine([] { kept.fill({}); });
        return true;
    }();
    Q_UNUSED(forgotten);
    for (const LabelMetrics &metrics : kept) {
        if (metrics.measured && metrics.text == text && metrics.font == font)
            return metrics;
    }
    LabelMetrics &metrics = kept[next];
    next = (next + 1) % kept.size();
    const QFontMetricsF shown(font);
    metrics = {true, font, text, QSizeF(shown.horizontalAdvance(text), shown.height()),
               QFontMetrics(font).size(Qt::TextSingleLine, text)};
    return metrics;
}

} // namespace

QPixmap FilledButton::shapePixmap(const ShapeKey &key)
{
    // The looks a button takes in turn (plain, under the pointer, pressed) are kept here too, so
    // that the shared cache, where each lookup makes and hashes a name, is asked only when a look
    // is new to the button.
    for (const auto &[shownKey, pixmap] : m_shapes) {
        if (!pixmap.isNull() && shownKey == key)
            return pixmap;
    }
    auto &[shownKey, pixmap] = m_shapes[m_nextShape];
    m_nextShape = (m_nextShape + 1) % m_shapes.size();
    shownKey = key;
    pixmap = sharedShape(key);
    return pixmap;
}

FilledButton::FilledButton(const ButtonStyle &style, Record parameters, QWidget *parent)
    : Pressable(parent)
{
    m_label.setTextFormat(Qt::PlainText);
    setStyle(style);
    setParameters(std::move(parameters));
    connect(this, &QAbstractButton::clicked, this, &FilledButton::callHandler);
}

void FilledButton::setStyle(const ButtonStyle &style)
{
    m_style = style;
    applyFont();
    // The padding and the smallest size may have changed too.
    measureLabel();
    updateGeometry();
    update();
}

void FilledButton::applyFont()
{
    const int pixelSize = pageGeometry().textPixels(m_style.labelPixelSize);
    if (font().pixelSize() != pixelSize) {
        QFont labelFont = font();
        labelFont.setPixelSize(pixelSize);
        setFont(labelFont);
    }
}

void FilledButton::setParameters(Record parameters)
{
    const QString &label = parameters.get<QString>(buttonLabelKey);
    if (label != text()) {
        setText(label);
        m_label.setText(label);
        measureLabel();
    }
    m_parameters = std::move(parameters);
}

void FilledButton::measureLabel()
{
    m_labelSize = text().isEmpty() ? QSizeF() : labelMetrics(font(), text()).shown;
    m_measuredLabel = {};
}

QSize FilledButton::measure(const PageGeometry &geometry, int) const
{
    const int pixels = geometry.textPixels(m_style.labelPixelSize);
    if (m_measuredLabel.first != pixels) {
        QFont labelFont = font();
        labelFont.setPixelSize(pixels);
        m_measuredLabel = {pixels, labelMetrics(labelFont, text()).laidOut};
    }
    const QSize &label = m_measuredLabel.second;
    const QMargins &padding = m_style.padding;
    const QSize padded(label.width() + geometry.length(padding.left() + padding.right()),
                       label.height() + geometry.length(padding.top() + padding.bottom()));
    return padded.expandedTo(geometry.size(m_style.minimumSize));
}

void FilledButton::place(const QRect &rect)
{
    applyFont();
    setGeometry(rect);
}

void FilledButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        measureLabel();
    Pressable::changeEvent(event);
}

void FilledButton::callHandler()
{
    // Looked up now, not when the button was made: the record may hold another handler by then.
    const Handler handler = m_parameters.get<Handler>(buttonHandlerKey);
    if (handler)
        handler();
}

void FilledButton::paintEvent(QPaintEvent *)
{
    QColor fill = m_style.fill;
    QColor label = m_style.label;
    QColor ring = m_style.focusRing.isValid() ? m_style.focusRing : label;
    if (m_style.flat) {
        if (isDown() || underMouse()) {
            fill = m_style.highlight;
            label = ring = m_style.highlightedLabel;
        }
    } else if (isDown()) {
        fill = fill.darker(125);
    } else if (underMouse()) {
        fill = fill.lighter(125);
    }
    const qreal radius
        = std::min({pageGeometry().line(m_style.cornerRadius), width() / 2.0, height() / 2.0});
    const QRgb border = m_style.border.isValid() ? m_style.border.rgba() : 0;

    QPainter painter(this);
    painter.drawPixmap(0, 0,
                       shapePixmap({size(), radius, fill.rgba(), devicePixelRatioF(),
                                    pageGeometry().line(borderWidth), m_style.flat, border}));

    if (showsFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = pageGeometry().line(ringInset);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                               std::max<qreal>(0, radius - inset),
                               std::max<qreal>(0, radius - inset));
        painter.setPen(QPen(ring, pageGeometry().line(ringWidth)));
        painter.drawPath(outline);
    }

    if (!text().isEmpty()) {
        painter.setPen(label);
        // At whole pixels: a laid-out text keeps the fraction of the place it was first drawn
        // at, and a button that slides in with the side menu is drawn at many places.
        painter.drawStaticText(QPoint(qRound((width() - m_labelSize.width()) / 2),
                                      qRound((height() - m_labelSize.height()) / 2)),
                               m_label);
    }
}

} // namespace toolkit
