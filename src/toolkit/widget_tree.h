// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/element.h"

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
    // The widgets will be children of parent.
    explicit WidgetTree(QWidget *parent);
    ~WidgetTree();
    WidgetTree(const WidgetTree &) = delete;
    WidgetTree &operator=(const WidgetTree &) = delete;

    // Shows description. Returns true when the widgets were made afresh (the root is new).
    bool show(Element description);

    // The widget made from the description's root, or nullptr before the first show().
    QWidget *root() const { return m_root.widget; }

    // Lays the widgets out at scale: their sizes, offsets, gaps, lines and fonts are the
    // description's times scale. The description itself is not read again.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    // Draws every text and label textScale times as large as described (shapes keep their size).
    void setTextScale(qreal textScale);
    qreal textScale() const { return m_textScale; }
    // The root's preferred size at scale 1; empty before the first show().
    QSize naturalSize() const;

private:
    // The widgets made from an element, as a tree beside it. Elements that only arrange others
    // (a gap, a row) have no widget of their own.
    struct Node
    {
        QWidget *widget = nullptr;
        std::vector<Node> children;
    };

    static bool pairsUp(const Element &older, const Element &newer);
    static Node make(const Element &element, QWidget *parent);
    static void update(Node &node, const Element &older, const Element &newer);
    static void setNames(QWidget &widget, const Element &older, const Element &newer);
    // With refit, containers measure their children again though the scale is the same.
    static void applyScale(const Node &node, const Element &element, qreal scale,
                           bool refit = false);
    static void applyTextScale(const Node &node, const Element &element, qreal textScale);
    static QSize naturalSize(const Node &node, const Element &element);

    QWidget *m_parent;
    Element m_shown;
    Node m_root;
    qreal m_scale = 1;
    qreal m_textScale = 1;
    mutable QSize m_naturalSize;
};

} // namespace toolkit
