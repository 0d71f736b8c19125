// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/element.h"

#include <QLabel>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace toolkit {

// Shows a TextElement. Presses go through it.
class Text : public QLabel
{
    Q_OBJECT

public:
    explicit Text(QWidget *parent = nullptr);

    // Sets what differs from the text's current look; older is that look, or null at first.
    void setLook(const TextElement &newer, const TextElement *older);
};

// Shows a ShapeElement. Presses go through it.
class RoundedRect : public QWidget
{
    Q_OBJECT

public:
    explicit RoundedRect(QWidget *parent = nullptr);

    void setLook(const ShapeElement &look);
    qreal radius() const { return m_look.radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShapeElement m_look;
};

// Children placed over one another, later ones over earlier ones: each either at a fixed offset
// from the top-left corner (which may be negative) or centred horizontally at a given top. Each
// child takes its preferred size. The stack's minimum size shows every child whole, as far as it
// reaches into the stack; its preferred size adds a margin around that.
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
};

// Children from top to bottom, each centred horizontally, with equal room between them; it lays
// them out itself.
class Evenly : public QWidget
{
    Q_OBJECT

public:
    explicit Evenly(QWidget *parent = nullptr);
};

// Children from top to bottom with nothing added between them: gaps, rows and single children,
// each centred horizontally. Presses on its empty parts (gaps, the room beside a narrow row) go
// to whatever lies under the column, as if it were not there.
class Column : public QWidget
{
    Q_OBJECT

public:
    explicit Column(QWidget *parent = nullptr);

    // The widgets added must be child widgets of the column.
    void addGap(int height);
    void addRow(const std::vector<QWidget *> &children);
    void addCentred(QWidget *child);

protected:
    bool event(QEvent *event) override;

private:
    void maskToChildren();

    QVBoxLayout *m_layout;
};

} // namespace toolkit
