// SPDX-License-Identifier: MIT
#include "toolkit/pressable.h"

#include <QKeyEvent>

namespace toolkit {
namespace {
// Set on a window once a key has been pressed in it.
constexpr char keyboardUsed[] = "toolkitKeyboardUsed";
} // namespace

Pressable::Pressable(QWidget *parent)
    : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    // Qt repaints the button when the pointer comes or goes, for the hover shade.
    setAttribute(Qt::WA_Hover);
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
    return hasFocus() && window()->property(keyboardUsed).toBool();
}

void Pressable::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    scaleChanged();
    updateGeometry();
    update();
}

bool Pressable::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !window()->property(keyboardUsed).toBool()) {
        window()->setProperty(keyboardUsed, true);
        update();
    }
    return QAbstractButton::event(event);
}

} // namespace toolkit
