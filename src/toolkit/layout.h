// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/element.h"
#include "toolkit/page_geometry.h"

#include <QLabel>
#include <QWidget>

#include <array>
#include <limits>
#include <vector>

namespace toolkit {

// A widget of a shown page, as its container lays it out. One measure answers both questions a
// layout asks, so the page's natural size and the places of its widgets cannot disagree: how large
// the widget is at a geometry (the natural one, or one being tried while the page is fitted), and,
// at the page's current geometry, the size it is placed at.
class PageItem
{
public:
    // Offered as width where nothing bounds it: texts take the room of their longest line.
    static constexpr int unbounded = std::numeric_limits<int>::max() / 4;

    explicit PageItem(QWidget *self)
        : m_self(self)
    {
    }
    virtual ~PageItem();
    PageItem(const PageItem &) = delete;
    PageItem &operator=(const PageItem &) = delete;

    QWidget *widget() const { return m_self; }

    // Its size at geometry when given at most width (a text wraps to fit it where it may; a
    // width too small for the rest is exceeded).
    virtual QSize measure(const PageGeometry &geometry, int width) const = 0;
    // Puts it at rect (in its parent's coordinates) at the page's current geometry; a container
    // places its children too.
    virtual void place(const QRect &rect);

    // The page's current geometry: the frame's, which must outlive the item.
    const PageGeometry &pageGeometry() const { return *m_geometry; }
    void setPageGeometry(const PageGeometry *geometry) { m_geometry = geometry; }

private:
    QWidget *m_self;
    const PageGeometry *m_geometry = &naturalGeometry;
};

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

// Children placed over one another, later ones over earlier ones: each either at a fixed offset
// from the top-left corner (which may be negative) or centred horizontally at a given top, and,
// when it keeps below the child before it, moved down by as much as that child has grown with
// the player's text size. Each child takes its measured size. The stack is as large as shows
// every child whole, as far as it reaches into the stack, with a margin around that.
class Stack : public QWidget, public PageItem
{
    Q_OBJECT

public:
    static constexpr QSize margin{32, 24};

    explicit Stack(QWidget *parent = nullptr);

    // child's widget must be a child widget of the stack; it goes over those added before.
    void add(PageItem *child, const Element &placement);
    // Takes the placement of the child added index-th from a later description.
    void setPlacement(std::size_t index, const Element &placement);

    QSize measure(const PageGeometry &geometry, int width) const override;
    void place(const QRect &rect) override;

private:
    struct Placement
    {
        PageItem *child;
        QPoint offset;
        bool centred;
        bool keepsBelowPrevious;
    };

    // Where each child goes at geometry in a stack width wide, given to place when it is set;
    // returns the stack's size.
    template<typename Place>
    QSize arrange(const PageGeometry &geometry, int width, Place &&place) const;

    std::vector<Placement> m_placements;
};

// Children from top to bottom, each centred horizontally, with equal room between them.
class Evenly : public QWidget, public PageItem
{
    Q_OBJECT

public:
    explicit Evenly(QWidget *parent = nullptr);

    // child's widget must be a child widget of this one.
    void add(PageItem *child);

    QSize measure(const PageGeometry &geometry, int width) const override;
    void place(const QRect &rect) override;

private:
    std::vector<PageItem *> m_children;
};

// Children from top to bottom with nothing added between them: gaps (scaled with the page), rows
// and single children, each centred horizontally. Presses on its empty parts (gaps, the room beside
// a narrow row) go to whatever lies under the column, as if it were not there.
class Column : public QWidget, public PageItem
{
    Q_OBJECT

public:
    explicit Column(QWidget *parent = nullptr);

    // The items added must be child widgets of the column.
    void addGap(int height);
    void addRow(const std::vector<PageItem *> &children);
    void addCentred(PageItem *child);

    QSize measure(const PageGeometry &geometry, int width) const override;
    void place(const QRect &rect) override;

protected:
    bool event(QEvent *event) override;

private:
    // A gap (no items), a row, or a single child (one item, not a row).
    struct Entry
    {
        int gap = 0;
        std::vector<PageItem *> items;
        bool row = false;
    };

    template<typename Place>
    QSize arrange(const PageGeometry &geometry, int width, Place &&place) const;
    void maskToChildren();

    std::vector<Entry> m_entries;
};

} // namespace toolkit
