// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/element.h"

#include <QLabel>
#include <QWidget>

#include <vector>

class QSpacerItem;
class QVBoxLayout;

namespace toolkit {

// Shows a TextElement, its font scaled with the page and by the player's text size. Presses go
// through it.
class Text : public QLabel
{
    Q_OBJECT

public:
    explicit Text(QWidget *parent = nullptr);

    // Sets what differs from the text's current look; older is that look, or null at first.
    void setLook(const TextElement &newer, const TextElement *older);
    void setScale(qreal scale);
    // The player's text size, as a factor of the look's.
    void setTextScale(qreal textScale);
    // The size the text takes at scale 1, in the player's text size.
    QSize naturalSize() const;

private:
    void applyFont();
    void measureRoom();

    TextElement m_look;
    qreal m_scale = 1;
    qreal m_textScale = 1;
    mutable QSize m_naturalSize;
};

// Shows a ShapeElement, scaled with the page. Presses go through it.
class RoundedRect : public QWidget
{
    Q_OBJECT

public:
    explicit RoundedRect(QWidget *parent = nullptr);

    void setLook(const ShapeElement &look);
    void setScale(qreal scale);
    // The corner radius as drawn.
    qreal radius() const { return m_look.radius * m_scale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShapeElement m_look;
    qreal m_scale = 1;
};

// Children placed over one another, later ones over earlier ones: each either at a fixed offset
// from the top-left corner (which may be negative) or centred horizontally at a given top, the
// offsets scaled with the page. Each child takes its preferred size. The stack's minimum size
// shows every child whole, as far as it reaches into the stack; its preferred size adds a margin
// around that.
class Stack : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize margin{32, 24};

    explicit Stack(QWidget *parent = nullptr);

    // child must be a child widget of the stack; it goes over those placed before.
    void place(QWidget *child, QPoint offset, bool centred);
    void setPlacement(std::size_t index, QPoint offset, bool centred);
    // Gives every child its preferred size again, after their content changed.
    void fitChildren();
    // Places the children at their offsets times scale; the children scale themselves.
    void setScale(qreal scale);

    // How far a child of size placed at offset, or centred at its top, reaches into the stack.
    static QSize reach(QPoint offset, bool centred, QSize size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placement
    {
        QWidget *child;
        QPoint offset;
        bool centred;
    };

    void arrange();

    std::vector<Placement> m_placements;
    qreal m_scale = 1;
};

// Children from top to bottom, each centred horizontally, with equal room between them; it lays
// them out itself.
class Evenly : public QWidget
{
    Q_OBJECT

public:
    explicit Evenly(QWidget *parent = nullptr);
};

// Children from top to bottom with nothing added between them: gaps (scaled with the page), rows
// and single children, each centred horizontally. Presses on its empty parts (gaps, the room beside
// a narrow row) go to whatever lies under the column, as if it were not there.
class Column : public QWidget
{
    Q_OBJECT

public:
    explicit Column(QWidget *parent = nullptr);

    // The widgets added must be child widgets of the column.
    void addGap(int height);
    void addRow(const std::vector<QWidget *> &children);
    void addCentred(QWidget *child);
    void setScale(qreal scale);

protected:
    bool event(QEvent *event) override;

private:
    void maskToChildren();

    QVBoxLayout *m_layout;
    // The gaps' spacers, each with its height at scale 1.
    std::vector<std::pair<QSpacerItem *, int>> m_gaps;
};

} // namespace toolkit
