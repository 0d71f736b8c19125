// SPDX-License-Identifier: MIT
#include "toolkit/layout.h"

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
    // Each line is trimmed on its own because the text's own line breaks stay: " a \n b" becomes
    // "a\nb".
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(u'\n');
}

// How far right and down a child extends from the stack's corner. A centred child counts its width
// alone, as its x depends on the stack's width. A negative offset shortens the reach: 50 wide at x
// = -10 needs 40.
QSize reach(QPoint offset, bool centred, QSize size)
{
    return {centred ? size.width() : offset.x() + size.width(), offset.y() + size.height()};
}

} // namespace

PageItem::~PageItem() = default;

void PageItem::place(const QRect &rect)
{
    m_self->setGeometry(rect);
}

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
    // Stored before anything else, since applyFont() below reads the pixel size from it.
    m_look = newer;
    // Colour is left out, as it changes no measure.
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
        // The cached measures are keyed by pixel sizes and width only, so they cannot tell that
        // the text, its room or its alignment has changed.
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
    // A cleared entry holds an invalid QSize, which keeps measure() from taking it for a hit.
    m_measured.fill({});
    m_lines.fill({});
}

// The result refers into a ring of two entries, which later misses overwrite; measure() therefore
// copies it before it asks for a second size.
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
    // Without the word wrap flag only the text's own line breaks start a new line, so the width is
    // that of the longest line.
    const QSize text = metrics.boundingRect(room, flags, m_look.text).size();
    // Only the width of the reserved text counts; the height comes from the text shown.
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
    // Taken at the described size, so a text enlarged by the player may wrap down to the width it
    // was designed for, but not below.
    const int narrowest
        = describedPixels == pixels ? lines.longest : linesAt(describedPixels).longest;
    // With a narrowest of 120 and a longest line of 180, an offer of 150 wraps at 150, one of 90
    // at 120, and one of 400 takes 180. When the text is shown smaller than described, the longest
    // line can be below the narrowest; the upper bound is then raised, as std::clamp requires
    // bounds in order.
    const int wrapAt = std::clamp(width, narrowest, std::max(narrowest, lines.longest));
    QSize size(wrapAt, lines.height);
    if (wrapAt < lines.longest) {
        const QRect wrapped
            = QFontMetrics(fontOf(pixels))
                  .boundingRect(QRect(0, 0, wrapAt, unwrappedRoom),
                                int(m_look.alignment) | Qt::TextWordWrap, m_wrapped);
        // A single word wider than the wrapping width cannot be broken and sticks out, so the size
        // grows to hold it.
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
    // Measured with the same longest line as in measure(), so a text placed at its measured size
    // shows the trimmed version exactly when that size was computed for wrapping.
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
    // The shape takes its size as soon as its look is set, without waiting for place().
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
    // Limited to half the shorter side, where the ends become semicircles: at 40 by 20, a radius
    // of 16 is drawn as 10.
    const qreal corner = std::min({radius(), width() / 2.0, height() / 2.0});
    painter.drawRoundedRect(QRectF(rect()), corner, corner);
}

Stack::Stack(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
}

void Stack::add(PageItem *child, const Element &placement)
{
    child->widget()->raise();
    // Pushed with blank values that setPlacement() fills in, so first and later descriptions are
    // read by the same code.
    m_placements.push_back({child, {}, false, false});
    setPlacement(m_placements.size() - 1, placement);
}

// Only records the values; the child moves at the next place(). An index that was not added
// throws, through at().
void Stack::setPlacement(std::size_t index, const Element &placement)
{
    Placement &kept = m_placements.at(index);
    kept.offset = placement.offset;
    kept.centred = placement.centred;
    kept.keepsBelowPrevious = placement.keepsBelowPrevious;
}

// Shared by measure(), which passes a callback that does nothing, and place(), which moves the
// children; sizes and positions thus come from the same arithmetic.
template<typename Place>
QSize Stack::arrange(const PageGeometry &geometry, int width, Place &&place) const
{
    const bool bounded = width < unbounded;
    const QSize margins = geometry.size(margin);
    QSize extent(0, 0);
    // How much taller than described the child before is, for one that keeps below it.
    int grown = 0;
    for (std::size_t i = 0; i < m_placements.size(); ++i) {
        const Placement &placement = m_placements[i];
        QPoint at(geometry.length(placement.offset.x()), geometry.length(placement.offset.y()));
        // In a stack 400 wide with a scaled margin of 32, a child at x = 20 is offered 400 - 20 -
        // 32 = 348, and a centred one 400 - 64 = 336. Too little room becomes 0 rather than a
        // negative width.
        int offered = unbounded;
        if (bounded)
            offered = std::max(0,
                               placement.centred ? width - 2 * margins.width()
                                                 : width - at.x() - margins.width());
        const QSize size = placement.child->measure(geometry, offered);
        // Uses the growth of the child before, so it has to come ahead of the block that replaces
        // that value for the next child.
        if (placement.keepsBelowPrevious)
            at.ry() += grown;
        // Measured a second time only when the next child needs it. A child 54 tall that would be
        // 36 at the described text size pushes the next one down by 18; one that shrank pushes it
        // by 0.
        if (i + 1 < m_placements.size() && m_placements[i + 1].keepsBelowPrevious)
            grown = std::max(
                0,
                size.height()
                    - placement.child->measure(geometry.describedText(), offered).height());
        if (placement.centred)
            at.setX((width - size.width()) / 2);
        extent = extent.expandedTo(reach(at, placement.centred, size));
        place(placement.child, QRect(at, size));
    }
    return extent + 2 * margins;
}

QSize Stack::measure(const PageGeometry &geometry, int width) const
{
    return arrange(geometry, width, [](PageItem *, const QRect &) {});
}

void Stack::place(const QRect &rect)
{
    setGeometry(rect);
    arrange(pageGeometry(), rect.width(),
            [](PageItem *child, const QRect &at) { child->place(at); });
}

Evenly::Evenly(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
}

void Evenly::add(PageItem *child)
{
    m_children.push_back(child);
}

// Gives the least height, with the children touching; the room between them comes from whatever
// extra height place() receives.
QSize Evenly::measure(const PageGeometry &geometry, int width) const
{
    QSize all(0, 0);
    for (const PageItem *child : m_children) {
        const QSize size = child->measure(geometry, width);
        all = QSize(std::max(all.width(), size.width()), all.height() + size.height());
    }
    return all;
}

void Evenly::place(const QRect &rect)
{
    setGeometry(rect);
    std::vector<QSize> sizes;
    int taken = 0;
    for (const PageItem *child : m_children) {
        sizes.push_back(child->measure(pageGeometry(), rect.width()));
        taken += sizes.back().height();
    }
    // Children taller than the rectangle get no room between them and run past its bottom.
    const int spare = std::max(0, rect.height() - taken);
    // One part more than there are children, so the room above the first and below the last equals
    // that between them.
    const int parts = int(m_children.size()) + 1;
    int above = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // The share is computed from the whole spare height each time, so rounding does not pile
        // up: 100 spare over three parts puts 33 above the first child and 66 in total above the
        // second.
        const int top = above + spare * int(i + 1) / parts;
        m_children[i]->place(QRect(QPoint((rect.width() - sizes[i].width()) / 2, top), sizes[i]));
        above += sizes[i].height();
    }
}

Column::Column(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
}

// An entry without items is what arrange() takes for a gap.
void Column::addGap(int height)
{
    m_entries.push_back({height, {}, false});
}

void Column::addRow(const std::vector<PageItem *> &children)
{
    m_entries.push_back({0, children, true});
}

void Column::addCentred(PageItem *child)
{
    m_entries.push_back({0, {child}, false});
}

template<typename Place>
QSize Column::arrange(const PageGeometry &geometry, int width, Place &&place) const
{
    int top = 0;
    int widest = 0;
    for (const Entry &entry : m_entries) {
        if (entry.items.empty()) {
            top += geometry.length(entry.gap);
        } else if (entry.row) {
            // A row is measured whole before its first item is placed, because its left edge
            // depends on the total width.
            std::vector<QSize> sizes;
            QSize row(0, 0);
            for (const PageItem *item : entry.items) {
                // Items in a row are not limited by the column's width, so their texts stay
                // unwrapped.
                sizes.push_back(item->measure(geometry, PageItem::unbounded));
                row = QSize(row.width() + sizes.back().width(),
                            std::max(row.height(), sizes.back().height()));
            }
            // Negative when the row is wider than the column, so it sticks out equally on both
            // sides: 300 in 200 starts at -50.
            int left = (width - row.width()) / 2;
            for (std::size_t i = 0; i < entry.items.size(); ++i) {
                place(entry.items[i], QRect(QPoint(left, top), sizes[i]));
                left += sizes[i].width();
            }
            widest = std::max(widest, row.width());
            top += row.height();
        } else {
            const QSize size = entry.items.front()->measure(geometry, width);
            place(entry.items.front(), QRect(QPoint((width - size.width()) / 2, top), size));
            widest = std::max(widest, size.width());
            top += size.height();
        }
    }
    return {widest, top};
}

QSize Column::measure(const PageGeometry &geometry, int width) const
{
    return arrange(geometry, width, [](PageItem *, const QRect &) {});
}

void Column::place(const QRect &rect)
{
    setGeometry(rect);
    arrange(pageGeometry(), rect.width(),
            [](PageItem *child, const QRect &at) { child->place(at); });
    // Comes after the children are placed, as the mask is built from their geometry.
    maskToChildren();
}

bool Column::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Children may have been hidden or shown since the last place(), so the mask is built anew.
    if (event->type() == QEvent::Show)
        maskToChildren();
    return handled;
}

void Column::maskToChildren()
{
    QRegion children;
    for (const QObject *object : this->children()) {
        // Asks isHidden() rather than isVisible(), since children of a column that is not yet
        // shown are not visible but still belong in the mask.
        if (const auto *child = qobject_cast<const QWidget *>(object); child && !child->isHidden())
            children += child->geometry();
    }
    setMask(children);
}

} // namespace toolkit
