// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/adopt.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace toolkit {

// Text on the screen; a rebuild keeps it when only its words change.
class Text : public QLabel, public Adoptable
{
    Q_OBJECT

public:
    explicit Text(const QString &text, QWidget *parent = nullptr);

    bool canAdopt(const QWidget &newer) const override;
    // Takes the newer text's words and accessible name.
    void adopt(QWidget &newer) override;
};

// Text in one font size, drawn as plain text (blanks and line breaks kept as they are). Presses go
// through it.
std::unique_ptr<Text> makeText(const QString &text, int pixelSize, QColor color,
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
// Gives label the look makeText gives its text.
void styleText(QLabel &label, int pixelSize, QColor color, Qt::Alignment alignment);

// A filled rectangle with rounded corners. It is decoration: presses go through it.
class RoundedRect : public QWidget, public Adoptable
{
    Q_OBJECT

public:
    RoundedRect(QSize size, qreal radius, QColor color, QWidget *parent = nullptr);

    qreal radius() const { return m_radius; }

    bool canAdopt(const QWidget &newer) const override;
    void adopt(QWidget &) override { }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    QColor m_color;
};

// Children placed over one another, later ones over earlier ones: each either at a fixed offset
// from the top-left corner (which may be negative) or centred horizontally at a given top.
// Each child takes its preferred size. The stack's minimum size shows every child whole, as far
// as it reaches into the stack; its preferred size adds a margin around that.
class Stack : public QWidget, public Adoptable
{
    Q_OBJECT

public:
    static constexpr QSize margin{32, 24};

    explicit Stack(QWidget *parent = nullptr);

    QWidget *place(std::unique_ptr<QWidget> child, QPoint offset);
    QWidget *placeCentredHorizontally(std::unique_ptr<QWidget> child, int top);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Same placements and background.
    bool canAdopt(const QWidget &newer) const override;
    // Takes the sizes the newer stack gave its children.
    void adopt(QWidget &newer) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placement
    {
        QWidget *child;
        QPoint offset;
        bool centred;
    };
    static bool samePlaces(const Placement &a, const Placement &b)
    {
        return a.offset == b.offset && a.centred == b.centred;
    }

    QWidget *add(std::unique_ptr<QWidget> child, QPoint offset, bool centred);
    void arrange();

    std::vector<Placement> m_placements;
};

// Children from top to bottom with nothing added between them: gaps, rows and single children,
// each centred horizontally. Presses on its empty parts (gaps, the room beside a narrow row) go
// to whatever lies under the column, as if it were not there.
class Column : public QWidget, public Adoptable
{
    Q_OBJECT

public:
    explicit Column(QWidget *parent = nullptr);

    void addGap(int height);
    void addRow(std::vector<std::unique_ptr<QWidget>> children);
    QWidget *addCentred(std::unique_ptr<QWidget> child);

    // The same gaps, rows and single children, in the same order.
    bool canAdopt(const QWidget &newer) const override;
    void adopt(QWidget &) override { }

protected:
    bool event(QEvent *event) override;

private:
    void maskToChildren();

    QVBoxLayout *m_layout;
    // What was added, in order: a gap's height, a row's length, or 0 for a single child.
    std::vector<std::pair<char, int>> m_items;
};

} // namespace toolkit
