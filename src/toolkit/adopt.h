// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace toolkit {

// A widget that a rebuild may keep: when the new description of the screen holds a widget of the
// same kind, name and fixed look in the same place, the old one takes over the new one's
// changeable content (label, handler, accessible name) and repaints only if it looks different.
// So a move repaints one cell, not the whole window, and focus and hover stay where they were.
class Adoptable
{
public:
    virtual ~Adoptable();

    // Whether this widget can stand for newer: same fixed look and layout, whatever its content.
    // newer is of this widget's own class.
    virtual bool canAdopt(const QWidget &newer) const = 0;

    // Takes newer's changeable content. newer is discarded afterwards.
    virtual void adopt(QWidget &newer) = 0;
};

// Takes newer's accessible name and tooltip; changes (and so announces) only what differs.
void adoptNames(QWidget &old, const QWidget &newer);

// Brings old up to date from newer when the two trees pair up widget by widget (same class and
// object name, children in the same order, every one Adoptable and willing), and returns true.
// Otherwise changes nothing and returns false. Objects that are not widgets (layouts, shortcuts)
// stay as old has them: what they do must depend on the page alone, not on its state.
bool adoptTree(QWidget &old, QWidget &newer);

} // namespace toolkit
