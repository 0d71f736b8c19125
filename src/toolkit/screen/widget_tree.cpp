// SPDX-License-Identifier: MIT
#include "toolkit/screen/widget_tree.h"

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/grid_focus.h"
#include "toolkit/widgets/icon_button.h"
#include "toolkit/widgets/leaves.h"
#include "toolkit/widgets/pressable.h"

#include <QScopeGuard>

namespace toolkit {
namespace {

// Turns a tree of elements into widgets, and carries later descriptions over to the same widgets
// where it can. show asks pairsUp whether the new description has the shape of the shown one; if
// so, update walks the nodes and both descriptions in step and sets the differences, and if not,
// make builds a whole new tree that replaces the old. Nodes mirror elements by position, so index
// i means the same child in all three. m_shown has to stay the description the widgets were last
// set from, because update compares against it.
template<class... Kinds>
struct Overloaded : Kinds...
{
    using Kinds::operator()...;
};
// Deduced from the lambdas it is made of. C++20 deduces an aggregate's arguments without it, but
// Clang only learnt to in version 17.
template<class... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

// Both tests are needed: the key may be missing, or may hold a value that is not a QString.
bool hasLabel(const Record &parameters)
{
    return parameters.contains(buttonLabelKey)
        && std::holds_alternative<QString>(parameters.value(buttonLabelKey));
}

// An invalid colour only turns the fill off and leaves the palette as it is. A valid one goes into
// the Window role, which Qt fills a widget with by default.
void setBackground(QWidget &widget, const QColor &color)
{
    widget.setAutoFillBackground(color.isValid());
    if (color.isValid()) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, color);
        widget.setPalette(palette);
    }
}

} // namespace

WidgetTree::WidgetTree(QWidget *parent, const PageGeometry *geometry)
    : m_parent(parent)
    , m_geometry(geometry)
{
}

// Deleting the root deletes the widgets below it. As a member of PageFrame the tree goes before
// the QWidget base does, and Qt takes a deleted child off its parent's list, so nothing is deleted
// twice.
WidgetTree::~WidgetTree()
{
    delete root();
}

WidgetTree::Shown WidgetTree::show(Element description)
{
    if (m_root.item && pairsUp(m_shown, description)) {
        // m_shown is replaced only after this call, which still needs the older description to
        // compare with.
        const bool resized = update(m_root, m_shown, description);
        m_shown = std::move(description);
        return {false, resized};
    }
    // Made beside the shown widgets and swapped in only when whole: a description that is
    // rejected halfway (make throws) leaves the shown screen as it was.
    Node made = make(description, m_parent);
    delete root();
    m_root = std::move(made);
    m_shown = std::move(description);
    // A caller learns from this that the root is new and has to be shown: Qt keeps a child added
    // to a visible parent hidden until then.
    return {true, true};
}

bool WidgetTree::pairsUp(const Element &older, const Element &newer)
{
    // Checking the kind first is what lets the tests below dereference newer.as whenever older.as
    // is not null. Children pair by position, so one added child, or two differently named ones
    // swapped, has the whole tree made afresh.
    if (older.look.index() != newer.look.index() || older.name != newer.name
        || older.children.size() != newer.children.size())
        return false;
    // What the widgets were built around, rather than what they show, must stay the same.
    if (const auto *gap = older.as<GapElement>();
        gap && gap->height != newer.as<GapElement>()->height)
        return false;
    // Arrow keys are installed only in make, so update could not turn them on or off.
    if (const auto *column = older.as<ColumnElement>();
        column && column->arrowKeysAcrossRows != newer.as<ColumnElement>()->arrowKeysAcrossRows)
        return false;
    // A button takes only a label it can show. Another is left to be made afresh, which rejects
    // it before any shown widget has changed.
    if (const auto *button = newer.as<ButtonElement>(); button && !hasLabel(button->parameters))
        return false;
    for (std::size_t i = 0; i < older.children.size(); ++i) {
        if (!pairsUp(older.children[i], newer.children[i]))
            return false;
    }
    return true;
}

// Makes the widgets of element and, by recursion, of its children. A row or a gap has no widget
// and is handled by the column that holds it; anywhere else, such as at the root or inside another
// row, it reaches the branches that throw.
WidgetTree::Node WidgetTree::make(const Element &element, QWidget *parent) const
{
    Node node;
    // Until the node is whole, a throw takes the widgets made so far with it: they are all
    // children of its widget.
    auto discard = qScopeGuard([&node] { delete (node.item ? node.item->widget() : nullptr); });
    std::visit(Overloaded{
                   [&](const StackElement &look) {
                       auto *stack = new Stack(parent);
                       // Set before the children are made, so that if one of them throws, discard
                       // finds the stack and deletes it with the children already in it.
                       node.item = stack;
                       setBackground(*stack, look.background);
                       for (const Element &child : element.children) {
                           node.children.push_back(make(child, stack));
                           stack->add(node.children.back().item, child);
                       }
                   },
                   [&](const ColumnElement &look) {
                       auto *column = new Column(parent);
                       node.item = column;
                       std::vector<std::vector<QWidget *>> grid;
                       for (const Element &child : element.children) {
                           if (const auto *gap = child.as<GapElement>()) {
                               column->addGap(gap->height);
                               // The empty node keeps positions in step. For text, gap, button the
                               // nodes are 0, 1 and 2; without this one, update would pair the
                               // button's node with the gap.
                               node.children.emplace_back();
                           } else if (child.as<RowElement>()) {
                               Node row;
                               std::vector<PageItem *> items;
                               std::vector<QWidget *> widgets;
                               for (const Element &inRow : child.children) {
                                   // The row's widgets are children of the column, since the row
                                   // has none of its own.
                                   row.children.push_back(make(inRow, column));
                                   items.push_back(row.children.back().item);
                                   widgets.push_back(items.back()->widget());
                               }
                               column->addRow(items);
                               // Only rows enter the grid: a row of two, a gap and a row of three
                               // give two lines, of two and three widgets.
                               grid.push_back(std::move(widgets));
                               node.children.push_back(std::move(row));
                           } else {
                               node.children.push_back(make(child, column));
                               column->addCentred(node.children.back().item);
                           }
                       }
                       if (look.arrowKeysAcrossRows)
                           installGridFocus(grid, column);
                   },
                   [&](const EvenlyElement &) {
                       auto *evenly = new Evenly(parent);
                       node.item = evenly;
                       for (const Element &child : element.children) {
                           node.children.push_back(make(child, evenly));
                           evenly->add(node.children.back().item);
                       }
                   },
                   [&](const RowElement &) {
                       throw std::invalid_argument("a row element belongs in a column");
                   },
                   [&](const GapElement &) {
                       throw std::invalid_argument("a gap element belongs in a column");
                   },
                   [&](const TextElement &look) {
                       auto *text = new Text(parent);
                       node.item = text;
                       text->setPageGeometry(m_geometry);
                       text->setLook(look, nullptr);
                   },
                   [&](const ShapeElement &look) {
                       auto *shape = new RoundedRect(parent);
                       node.item = shape;
                       shape->setPageGeometry(m_geometry);
                       shape->setLook(look);
                   },
                   [&](const ButtonElement &look) {
                       // If this constructor throws, node.item is still null and discard has
                       // nothing to delete; the language itself undoes the half-built button.
                       node.item = new FilledButton(look.style, look.parameters, parent);
                   },
                   [&](const MenuIconElement &look) {
                       auto *button
                           = new MenuIconButton(look.iconSize, look.color, look.pressed, parent);
                       node.item = button;
                       button->setHighlight(look.highlight, look.highlightedColor);
                   },
               },
               element.look);
    node.item->setPageGeometry(m_geometry);
    QWidget &widget = *node.item->widget();
    widget.setObjectName(element.name);
    // Compared with a blank element, so only the names that were given are set.
    setNames(widget, Element{}, element);
    // From here the widget belongs to the caller's tree; without this, the guard would delete it
    // on return.
    discard.dismiss();
    return node;
}

// Sets on node's widgets what differs between older and newer, and returns whether the page or
// menu needs laying out again. Call it only after pairsUp has accepted the two: the child indexes
// and the casts to concrete widget types rely on that.
bool WidgetTree::update(Node &node, const Element &older, const Element &newer)
{
    bool resized = false;
    // The |= runs update for each child; a short-circuiting || would skip the rest after the first
    // that resized.
    for (std::size_t i = 0; i < newer.children.size(); ++i)
        resized |= update(node.children[i], older.children[i], newer.children[i]);
    if (!node.item)
        return resized; // a gap or a row: its children are all it has

    QWidget &widget = *node.item->widget();
    std::visit(
        Overloaded{
            [&](const StackElement &look) {
                auto &stack = static_cast<Stack &>(widget);
                if (look.background != older.as<StackElement>()->background)
                    setBackground(stack, look.background);
                for (std::size_t i = 0; i < newer.children.size(); ++i) {
                    const Element &was = older.children[i], &is = newer.children[i];
                    if (was.offset != is.offset || was.centred != is.centred
                        || was.keepsBelowPrevious != is.keepsBelowPrevious) {
                        // make adds one item to the stack for each child in order, so i names the
                        // same child here.
                        stack.setPlacement(i, is);
                        resized = true;
                    }
                }
            },
            [&](const TextElement &look) {
                resized |= static_cast<Text &>(widget).setLook(look, older.as<TextElement>());
            },
            [&](const ShapeElement &look) {
                const ShapeElement &was = *older.as<ShapeElement>();
                // A new colour or radius alone is set without reporting a resize, so it causes no
                // new layout.
                if (look.size != was.size || look.radius != was.radius || look.color != was.color) {
                    static_cast<RoundedRect &>(widget).setLook(look);
                    resized |= look.size != was.size;
                }
            },
            [&](const ButtonElement &look) {
                auto &button = static_cast<FilledButton &>(widget);
                // Style and label can both alter the size, so the button is measured before and
                // after: 80x40 then 112x40 counts as resized, 80x40 twice does not.
                const QSize before = button.measure(button.pageGeometry(), PageItem::unbounded);
                if (!(look.style == button.style()))
                    button.setStyle(look.style);
                // The record carries this description's handler, so it is always taken.
                button.setParameters(look.parameters);
                resized |= button.measure(button.pageGeometry(), PageItem::unbounded) != before;
            },
            [&](const MenuIconElement &look) {
                auto &button = static_cast<MenuIconButton &>(widget);
                const MenuIconElement &was = *older.as<MenuIconElement>();
                if (look.iconSize != was.iconSize || look.color != was.color) {
                    button.setLook(look.iconSize, look.color);
                    resized |= look.iconSize != was.iconSize;
                }
                if (look.highlight != was.highlight
                    || look.highlightedColor != was.highlightedColor)
                    button.setHighlight(look.highlight, look.highlightedColor);
                // Set without a comparison, or a press would still run the previous description's
                // handler.
                button.setHandler(look.pressed);
            },
            [](const auto &) {},
        },
        newer.look);
    setNames(widget, older, newer);
    return resized;
}

void WidgetTree::setNames(QWidget &widget, const Element &older, const Element &newer)
{
    // Each change is announced to assistive technology, so only what differs is set.
    if (newer.accessibleName != older.accessibleName)
        widget.setAccessibleName(newer.accessibleName);
    if (newer.accessibleDescription != older.accessibleDescription)
        widget.setAccessibleDescription(newer.accessibleDescription);
    // A tooltip that is now empty differs from the older one too, so it is set and clears the old
    // text.
    if (newer.toolTip != older.toolTip)
        widget.setToolTip(newer.toolTip);
}

} // namespace toolkit
