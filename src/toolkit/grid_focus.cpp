// SPDX-License-Identifier: MIT
#include "toolkit/grid_focus.h"

#include <QKeyEvent>
#include <QWidget>

namespace toolkit {
namespace {

// Turns arrow key presses into focus moves between neighbouring controls. The constructor installs
// one filter object on each control; a press is then translated into a row or column step, the
// pressed control's cell is searched for in the rows, and the control one step away gets focus.
// Rows may differ in length, so the target column is checked against the row it lands in: Down
// from column 2 onto a row of two controls leaves focus where it was.
class GridFocus : public QObject
{
public:
    GridFocus(std::vector<std::vector<QWidget *>> rows, QObject *owner)
        : QObject(owner)
        , m_rows(std::move(rows))
    {
        for (const auto &row : m_rows) {
            for (QWidget *control : row)
                control->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrows on the numeric keypad carry KeypadModifier, so it is masked out; with Shift, Ctrl
        // or another modifier held, the press goes on to the control.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int rowStep = 0, columnStep = 0;
        switch (key->key()) {
        case Qt::Key_Up:
            rowStep = -1;
            break;
        case Qt::Key_Down:
            rowStep = 1;
            break;
        case Qt::Key_Left:
            columnStep = -1;
            break;
        case Qt::Key_Right:
            columnStep = 1;
            break;
        default:
            return false;
        }
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            for (std::size_t column = 0; column < m_rows[row].size(); ++column) {
                if (m_rows[row][column] != watched)
                    continue;
                const std::size_t toRow = row + rowStep, toColumn = column + columnStep;
                // Unsigned wrap-around makes a step off the top or left edge out of range too.
                if (toRow < m_rows.size() && toColumn < m_rows[toRow].size())
                    m_rows[toRow][toColumn]->setFocus(Qt::TabFocusReason);
                // An arrow without a neighbour is consumed too, so the control itself does not act
                // on it.
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::vector<QWidget *>> m_rows;
};

} // namespace

void installGridFocus(const std::vector<std::vector<QWidget *>> &rows, QObject *owner)
{
    new GridFocus(rows, owner);
}

} // namespace toolkit
