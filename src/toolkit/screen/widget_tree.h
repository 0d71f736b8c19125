// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/widgets/layout.h"

#include <QWidget>

#include <vector>

namespace toolkit {

// The widgets that show one description of a screen, kept from one description to the next.
// Each new description is compared with the one shown, element by element; when the two pair up
// (the same kinds and names in the same places), only what differs is set on the kept widgets: a
// label, a handler's record, an accessible name. So a change repaints and announces only what
// changed, and focus and hover stay where they are. When they do not pair up, the widgets are
// made afresh.
class WidgetTree
{
public:
    // The widgets will be children of parent and read their sizes from geometry, which must
    // outlive the tree.
    WidgetTree(QWidget *parent, const PageGeometry *geometry = &naturalGeometry);
    ~WidgetTree();
    WidgetTree(const WidgetTree &) = delete;
    WidgetTree &operator=(const WidgetTree &) = delete;

    struct Shown
    {
        // The widgets were made afresh (the root is new).
        bool madeAfresh = false;
        // Something may measure otherwise than before: the page must be laid out again.
        bool resized = false;
    };
    // Shows description. The widgets are laid out by whoever holds the root (PageItem::place).
    Shown show(Element description);

    // The widget made from the description's root, or nullptr before the first show().
    QWidget *root() const { return m_root.item ? m_root.item->widget() : nullptr; }
    PageItem *rootItem() const { return m_root.item; }

private:
    // The widgets made from an element, as a tree beside it. Elements that only arrange others
    // (a gap, a row) have no widget of their own.
    struct Node
    {
        PageItem *item = nullptr;
        std::vector<Node> children;
    };

    static bool pairsUp(const Element &older, const Element &newer);
    Node make(const Element &element, QWidget *parent) const;
    // Returns whether anything may measure otherwise than before.
    static bool update(Node &node, const Element &older, const Element &newer);
    static void setNames(QWidget &widget, const Element &older, const Element &newer);

    QWidget *m_parent;
    const PageGeometry *m_geometry;
    Element m_shown;
    Node m_root;
};

} // namespace toolkit
