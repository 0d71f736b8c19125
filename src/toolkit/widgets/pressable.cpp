// SPDX-License-Identifier: MIT
#include "toolkit/widgets/pressable.h"

#include "toolkit/widgets/key_watch.h"

#include <QKeyEvent>

namespace toolkit {
Pressable::Pressable(QWidget *parent)
    : QAbstractButton(parent)
    , PageItem(this)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Takes focus when pressed, as buttons do on every desktop, so that a player who moves on
    // with the keyboard after a click goes on from the control clicked.
    setFocusPolicy(Qt::StrongFocus);
    // Qt repaints the button when the pointer comes or goes, for the hover shade.
    setAttribute(Qt::WA_Hover);
    installKeyWatch();
}

void Pressable::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool Pressable::showsFocus() const
{
    return hasFocus() && keyboardUsedIn(window());
}

QSize Pressable::sizeHint() const
{
    return measure(pageGeometry(), unbounded);
}

QSize Pressable::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace toolkit
