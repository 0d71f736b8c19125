// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/widgets/page_item.h"

#include <QWidget>

#include <vector>

namespace toolkit {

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
    // Where each child goes in room, given to place; returns the children's own size.
    template<typename Place>
    QSize arrange(const PageGeometry &geometry, QSize room, Place &&place) const;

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
