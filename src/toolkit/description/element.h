// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/record.h"

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>

#include <variant>
#include <vector>

namespace toolkit {

// The keys of a button parameter record: the label, which must be a string, and the handler
// called when the button is pressed.
inline constexpr QStringView buttonLabelKey = u"textButton";
inline constexpr QStringView buttonHandlerKey = u"onPressed";

// The label size of a button style that names none.
inline constexpr int defaultButtonLabelPixelSize = 14;

// The look of a filled button.
struct ButtonStyle
{
    QSize minimumSize{};
    qreal cornerRadius = 0;
    int labelPixelSize = defaultButtonLabelPixelSize;
    QColor fill{};
    QColor label{};
    QMargins padding{16, 8, 16, 8};
    // A line just inside the shape's outline; none while invalid.
    QColor border{};
    // The focus ring; the label's colour while invalid.
    QColor focusRing{};
    // Raised (lighter at the top, darker at the bottom), with hover and press shown as lighter and
    // darker shades of the fill; or flat, in one colour, with hover and press shown in the
    // highlight colour and the label in highlightedLabel.
    bool flat = false;
    QColor highlight{};
    QColor highlightedLabel{};

    friend bool operator==(const ButtonStyle &, const ButtonStyle &) = default;
};

// The kinds of element a screen is described with. Each holds what can be seen of it.

// Children over one another, later over earlier, each where its Element::offset puts it. Its
// minimum size shows every child whole; its preferred size adds a margin around that.
struct StackElement
{
    QColor background; // none while invalid
};

// Children from top to bottom with nothing between them, each centred horizontally: gaps, rows
// and single elements. Presses on its empty parts go to whatever lies under it.
struct ColumnElement
{
    // The arrow keys move keyboard focus between the controls of its rows, as on a grid.
    bool arrowKeysAcrossRows = false;
};
// Within a column: children side by side, touching, centred as a group.
struct RowElement
{
};
// Within a column: empty room.
struct GapElement
{
    int height = 0;
};
// Children from top to bottom with equal room around each, centred horizontally.
struct EvenlyElement
{
};

// Plain text (blanks and line breaks kept) in one size. Presses go through it.
struct TextElement
{
    QString text{};
    int pixelSize = 14;
    QColor color{};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // The text is at least as wide as this would be at the described size, so the page keeps its
    // width when the words change; a larger text wraps at that width rather than widen it.
    QString roomFor{};
};

// A filled rectangle with rounded corners. Presses go through it.
struct ShapeElement
{
    QSize size{};
    qreal radius = 0;
    QColor color{};
};

// A filled, raised button that owns its button parameter record; a press calls the handler that
// the record holds at that moment.
struct ButtonElement
{
    ButtonStyle style{};
    Record parameters{};
};

// A flat button showing a menu icon; pressed is called on every press. Hover, press and focus
// show as a round spot behind the icon: a faint one of the icon's colour, or, when highlight is
// valid, one in highlight with the icon in highlightedColor.
struct MenuIconElement
{
    int iconSize = 24;
    QColor color{};
    Handler pressed{};
    QColor highlight{};
    QColor highlightedColor{};
};

// One piece of a screen's description: plain data, cheap to make, copy and compare, with no
// widget in it. The toolkit makes widgets from it and keeps them up to date with later ones.
struct Element
{
    using Look = std::variant<StackElement, ColumnElement, RowElement, GapElement, EvenlyElement,
                              TextElement, ShapeElement, ButtonElement, MenuIconElement>;

    Look look{};
    // Finds the widget made from it (QObject::findChild); a later description's element pairs
    // with an earlier one when kind and name match.
    QString name{};
    QString accessibleName{};
    QString accessibleDescription{};
    QString toolTip{};
    // Within a stack: the offset of its top-left corner (negative reaches out of the stack), or,
    // when centred, the top at which it is centred horizontally.
    QPoint offset{};
    bool centred = false;
    // Within a stack: moved down by as much as the child before it has grown with the player's
    // text size, so that it stays below that child as it was described.
    bool keepsBelowPrevious = false;
    std::vector<Element> children{};

    template<typename T>
    const T *as() const
    {
        return std::get_if<T>(&look);
    }
    // The named element within this one (itself included), or nullptr.
    const Element *find(QStringView elementName) const;
};

} // namespace toolkit
