// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace toolkit {

// Text in one font size, drawn as plain text (blanks and line breaks kept as they are). Presses go
// through it.
std::unique_ptr<QLabel> makeText(const QString &text, int pixelSize, QColor color,
                                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
// Gives label the look makeText gives its text.
void styleText(QLabel &label, int pixelSize, QColor color, Qt::Alignment alignment);

// A filled rectangle with rounded corners. It is decoration: presses go through it.
class RoundedRect : public QWidget
{
    Q_OBJECT

public:
    RoundedRect(QSize size, qreal radius, QColor color, QWidget *parent = nullptr);

    qreal radius() const { return m_radius; }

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
class Stack : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize margin{32, 24};

    explicit Stack(QWidget *parent = nullptr);

    QWidget *place(std::unique_ptr<QWidget> child, QPoint offset);
    QWidget *placeCentredHorizontally(std::unique_ptr<QWidget> child, int top);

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

    QWidget *add(std::unique_ptr<QWidget> child, QPoint offset, bool centred);
    void arrange();

    std::vector<Placement> m_placements;
};

// Children from top to bottom with nothing added between them: gaps, rows and single children,
// each centred horizontally. Presses on its empty parts (gaps, the room beside a narrow row) go
// to whatever lies under the column, as if it were not there.
class Column : public QWidget
{
    Q_OBJECT

public:
    explicit Column(QWidget *parent = nullptr);

    void addGap(int height);
    void addRow(std::vector<std::unique_ptr<QWidget>> children);
    QWidget *addCentred(std::unique_ptr<QWidget> child);

protected:
    bool event(QEvent *event) override;

private:
    void maskToChildren();

    QVBoxLayout *m_layout;
};

} // namespace toolkit
