// SPDX-License-Identifier: MIT
#include "toolkit/widget_tree.h"

#include "toolkit/button.h"
#include "toolkit/grid_focus.h"
#include "toolkit/icon_button.h"
#include "toolkit/layout.h"
#include "toolkit/pressable.h"

#include <QScopeGuard>
#include <QVBoxLayout>

namespace toolkit {
namespace {

template<class... Kinds>
struct Overloaded : Kinds...
{
    using Kinds::operator()...;
};
// Deduced from the lambdas it is made of. C++20 deduces an aggregate's arguments without it, but
// Clang only learnt to in version 17.
template<class... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

bool hasLabel(const Record &parameters)
{
    return parameters.contains(buttonLabelKey)
        && std::holds_alternative<QString>(parameters.value(buttonLabelKey));
}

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

WidgetTree::WidgetTree(QWidget *parent)
    : m_parent(parent)
{
}

WidgetTree::~WidgetTree()
{
    delete m_root.widget;
}

bool WidgetTree::show(Element description)
{
    m_naturalSize = QSize();
    if (m_root.widget && pairsUp(m_shown, description)) {
        update(m_root, m_shown, description);
        m_shown = std::move(description);
        return false;
    }
    // Made beside the shown widgets and swapped in only when whole: a description that is
    // rejected halfway (make throws) leaves the shown screen as it was.
    Node made = make(description, m_parent);
    delete m_root.widget;
    m_root = std::move(made);
    m_shown = std::move(description);
    if (m_textScale != 1)
        applyTextScale(m_root, m_shown, m_textScale);
    // Made at the default text size, the stacks placed their texts at that size: a larger one
    // places them again.
    if (m_scale != 1 || m_textScale != 1)
        applyScale(m_root, m_shown, m_scale, m_textScale != 1);
    return true;
}

void WidgetTree::setTextScale(qreal textScale)
{
    if (textScale == m_textScale)
        return;
    m_textScale = textScale;
    m_naturalSize = QSize();
    if (m_root.widget) {
        applyTextScale(m_root, m_shown, textScale);
        // Whoever holds the texts places them again at their new sizes.
        applyScale(m_root, m_shown, m_scale, true);
    }
}

void WidgetTree::applyTextScale(const Node &node, const Element &element, qreal textScale)
{
    for (std::size_t i = 0; i < element.children.size(); ++i)
        applyTextScale(node.children[i], element.children[i], textScale);
    if (!node.widget)
        return;
    if (element.as<TextElement>())
        static_cast<Text &>(*node.widget).setTextScale(textScale);
    else if (element.as<ButtonElement>())
        static_cast<Pressable &>(*node.widget).setTextScale(textScale);
}

void WidgetTree::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    if (m_root.widget)
        applyScale(m_root, m_shown, scale);
}

void WidgetTree::applyScale(const Node &node, const Element &element, qreal scale, bool refit)
{
    // Children first: a stack places its children by the sizes they take at the new scale.
    for (std::size_t i = 0; i < element.children.size(); ++i)
        applyScale(node.children[i], element.children[i], scale, refit);
    if (!node.widget)
        return;
    std::visit(
        Overloaded{
            [&](const StackElement &) {
                auto &stack = static_cast<Stack &>(*node.widget);
                stack.setScale(scale);
                if (refit)
                    stack.fitChildren();
            },
            [&](const ColumnElement &) { static_cast<Column &>(*node.widget).setScale(scale); },
            [&](const TextElement &) { static_cast<Text &>(*node.widget).setScale(scale); },
            [&](const ShapeElement &) { static_cast<RoundedRect &>(*node.widget).setScale(scale); },
            [&](const ButtonElement &) { static_cast<Pressable &>(*node.widget).setScale(scale); },
            [&](const MenuIconElement &) {
                static_cast<Pressable &>(*node.widget).setScale(scale);
            },
            [](const auto &) {},
        },
        element.look);
}

QSize WidgetTree::naturalSize() const
{
    if (!m_naturalSize.isValid() && m_root.widget)
        m_naturalSize = naturalSize(m_root, m_shown);
    return m_naturalSize;
}

QSize WidgetTree::naturalSize(const Node &node, const Element &element)
{
    const auto childSize
        = [&](std::size_t i) { return naturalSize(node.children[i], element.children[i]); };
    return std::visit(
        Overloaded{
            [&](const StackElement &) {
                QSize extent(0, 0);
                for (std::size_t i = 0; i < element.children.size(); ++i)
                    extent = extent.expandedTo(Stack::reach(
                        element.children[i].offset, element.children[i].centred, childSize(i)));
                return extent + 2 * Stack::margin;
            },
            [&](const RowElement &) {
                QSize row(0, 0);
                for (std::size_t i = 0; i < element.children.size(); ++i) {
                    const QSize size = childSize(i);
                    row = QSize(row.width() + size.width(), std::max(row.height(), size.height()));
                }
                return row;
            },
            [&](const GapElement &look) { return QSize(0, look.height); },
            [&](const TextElement &) {
                return static_cast<const Text &>(*node.widget).naturalSize();
            },
            [&](const ShapeElement &look) { return look.size; },
            [&](const ButtonElement &) {
                return static_cast<const Pressable &>(*node.widget).naturalSize();
            },
            [&](const MenuIconElement &) {
                return static_cast<const Pressable &>(*node.widget).naturalSize();
            },
            // A column, or children spread evenly from top to bottom: one above the other.
            [&](const auto &) {
                QSize column(0, 0);
                for (std::size_t i = 0; i < element.children.size(); ++i) {
                    const QSize size = childSize(i);
                    column = QSize(std::max(column.width(), size.width()),
                                   column.height() + size.height());
                }
                return column;
            },
        },
        element.look);
}

bool WidgetTree::pairsUp(const Element &older, const Element &newer)
{
    if (older.look.index() != newer.look.index() || older.name != newer.name
        || older.children.size() != newer.children.size())
        return false;
    // What the widgets were built around, rather than what they show, must stay the same.
    if (const auto *gap = older.as<GapElement>();
        gap && gap->height != newer.as<GapElement>()->height)
        return false;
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

WidgetTree::Node WidgetTree::make(const Element &element, QWidget *parent)
{
    Node node;
    // Until the node is whole, a throw takes the widgets made so far with it: they are all
    // children of its widget.
    auto discard = qScopeGuard([&node] { delete node.widget; });
    std::visit(Overloaded{
                   [&](const StackElement &look) {
                       auto *stack = new Stack(parent);
                       node.widget = stack;
                       setBackground(*stack, look.background);
                       for (const Element &child : element.children) {
                           node.children.push_back(make(child, stack));
                           stack->place(node.children.back().widget, child.offset, child.centred);
                       }
                   },
                   [&](const ColumnElement &look) {
                       auto *column = new Column(parent);
                       node.widget = column;
                       std::vector<std::vector<QWidget *>> grid;
                       for (const Element &child : element.children) {
                           if (const auto *gap = child.as<GapElement>()) {
                               column->addGap(gap->height);
                               node.children.emplace_back();
                           } else if (child.as<RowElement>()) {
                               Node row;
                               std::vector<QWidget *> widgets;
                               for (const Element &inRow : child.children) {
                                   row.children.push_back(make(inRow, column));
                                   widgets.push_back(row.children.back().widget);
                               }
                               column->addRow(widgets);
                               grid.push_back(std::move(widgets));
                               node.children.push_back(std::move(row));
                           } else {
                               node.children.push_back(make(child, column));
                               column->addCentred(node.children.back().widget);
                           }
                       }
                       if (look.arrowKeysAcrossRows)
                           installGridFocus(grid, column);
                   },
                   [&](const EvenlyElement &) {
                       auto *evenly = new Evenly(parent);
                       node.widget = evenly;
                       auto *layout = new QVBoxLayout(evenly);
                       layout->addStretch();
                       for (const Element &child : element.children) {
                           node.children.push_back(make(child, evenly));
                           layout->addWidget(node.children.back().widget, 0, Qt::AlignHCenter);
                           layout->addStretch();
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
                       node.widget = text;
                       text->setLook(look, nullptr);
                   },
                   [&](const ShapeElement &look) {
                       auto *shape = new RoundedRect(parent);
                       node.widget = shape;
                       shape->setLook(look);
                   },
                   [&](const ButtonElement &look) {
                       node.widget = new FilledButton(look.style, look.parameters, parent);
                   },
                   [&](const MenuIconElement &look) {
                       auto *button
                           = new MenuIconButton(look.iconSize, look.color, look.pressed, parent);
                       button->setHighlight(look.highlight, look.highlightedColor);
                       node.widget = button;
                   },
               },
               element.look);
    node.widget->setObjectName(element.name);
    setNames(*node.widget, Element{}, element);
    discard.dismiss();
    return node;
}

void WidgetTree::update(Node &node, const Element &older, const Element &newer)
{
    for (std::size_t i = 0; i < newer.children.size(); ++i)
        update(node.children[i], older.children[i], newer.children[i]);
    if (!node.widget)
        return; // a gap or a row: its children are all it has

    std::visit(Overloaded{
                   [&](const StackElement &look) {
                       auto &stack = static_cast<Stack &>(*node.widget);
                       if (look.background != older.as<StackElement>()->background)
                           setBackground(stack, look.background);
                       for (std::size_t i = 0; i < newer.children.size(); ++i) {
                           const Element &was = older.children[i], &is = newer.children[i];
                           if (was.offset != is.offset || was.centred != is.centred)
                               stack.setPlacement(i, is.offset, is.centred);
                       }
                       stack.fitChildren();
                   },
                   [&](const TextElement &look) {
                       static_cast<Text &>(*node.widget).setLook(look, older.as<TextElement>());
                   },
                   [&](const ShapeElement &look) {
                       const ShapeElement &was = *older.as<ShapeElement>();
                       if (look.size != was.size || look.radius != was.radius
                           || look.color != was.color)
                           static_cast<RoundedRect &>(*node.widget).setLook(look);
                   },
                   [&](const ButtonElement &look) {
                       auto &button = static_cast<FilledButton &>(*node.widget);
                       if (!(look.style == button.style()))
                           button.setStyle(look.style);
                       // The record carries this description's handler, so it is always taken.
                       button.setParameters(look.parameters);
                   },
                   [&](const MenuIconElement &look) {
                       auto &button = static_cast<MenuIconButton &>(*node.widget);
                       const MenuIconElement &was = *older.as<MenuIconElement>();
                       if (look.iconSize != was.iconSize || look.color != was.color)
                           button.setLook(look.iconSize, look.color);
                       if (look.highlight != was.highlight
                           || look.highlightedColor != was.highlightedColor)
                           button.setHighlight(look.highlight, look.highlightedColor);
                       button.setHandler(look.pressed);
                   },
                   [](const auto &) {},
               },
               newer.look);
    setNames(*node.widget, older, newer);
}

void WidgetTree::setNames(QWidget &widget, const Element &older, const Element &newer)
{
    // Each change is announced to assistive technology, so only what differs is set.
    if (newer.accessibleName != older.accessibleName)
        widget.setAccessibleName(newer.accessibleName);
    if (newer.accessibleDescription != older.accessibleDescription)
        widget.setAccessibleDescription(newer.accessibleDescription);
    if (newer.toolTip != older.toolTip)
        widget.setToolTip(newer.toolTip);
}

} // namespace toolkit
