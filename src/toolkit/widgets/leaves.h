// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/widgets/page_item.h"

#include <QLabel>
#include <QWidget>

#include <array>

// The page's leaf widgets: each shows one element and holds no other widget.
namespace toolkit {

// Shows a TextElement in its size times the page's scale and the player's text size. Larger
// than described, it wraps at blanks rather than widen the page: it is never narrower than its
// words (or its room) at the described size, nor wider than its longest line. Wrapped, its lines
// are shown without the blanks at their ends. Presses go through it.
class Text : public QLabel, public PageItem
{
    Q_OBJECT

public:
    explicit Text(QWidget *parent = nullptr);

    // Sets what differs from the text's current look; older is that look, or null at first.
    // Returns whether its size may have changed.
    bool setLook(const TextElement &newer, const TextElement *older);

    QSize measure(const PageGeometry &geometry, int width) const override;
    void place(const QRect &rect) override;

private:
    struct Measured
    {
        int pixels = 0;
        int describedPixels = 0;
        int width = 0;
        QSize size;
    };
    // Its lines unwrapped at a text size in pixels: the longest (or its room's, if longer) and
    // the height of them all.
    struct Lines
    {
        int pixels = 0;
        int longest = 0;
        int height = 0;
    };
    const Lines &linesAt(int pixels) const;
    QFont fontOf(int pixels) const;
    void applyFont();
    void forgetMeasures();
    // Whether it wraps when placed width wide at the page's geometry.
    bool wraps(int width) const;

    TextElement m_look;
    // Its text as shown when it wraps.
    QString m_wrapped;
    // The last few measures: fitting a page asks the same ones again and again.
    mutable std::array<Measured, 4> m_measured;
    mutable std::size_t m_nextMeasured = 0;
    mutable std::array<Lines, 2> m_lines;
    mutable std::size_t m_nextLines = 0;
};

// Shows a ShapeElement, scaled with the page. Presses go through it.
class RoundedRect : public QWidget, public PageItem
{
    Q_OBJECT

public:
    explicit RoundedRect(QWidget *parent = nullptr);

    void setLook(const ShapeElement &look);
    // The corner radius as drawn.
    qreal radius() const { return pageGeometry().line(m_look.radius); }

    QSize measure(const PageGeometry &geometry, int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShapeElement m_look;
};

} // namespace toolkit
