// SPDX-License-Identifier: MIT
#include "toolkit/widgets/key_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace toolkit {
namespace {
// Set on a window while its last input was a key, cleared by a pointer press.
constexpr char keyboardUsed[] = "toolkitKeyboardUsed";

// Watches every window's input, as browsers do for focus-visible: a key press anywhere in a
// window (Tab on the frame itself, a shortcut) shows the ring; a mouse or touch press hides it
// again, until the next key.
class InputWatch : public QObject
{
public:
    using QObject::QObject;

    // Installed once for the application's life.
    static void install()
    {
        static QPointer<InputWatch> installed;
        if (installed || !QCoreApplication::instance())
            return;
        installed = new InputWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        // A shortcut's key reaches no widget as a key press.
        case QEvent::ShortcutOverride:
            note(watched, true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (event->spontaneous())
                note(watched, false);
            break;
        // Qt gives focus to a pressed control before the press itself comes by here: the ring
        // stays hidden from the moment the press gives focus.
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                note(watched, false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void note(QObject *watched, bool keys)
    {
        if (!watched->isWidgetType())
            return;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window->property(keyboardUsed).toBool() == keys)
            return;
        window->setProperty(keyboardUsed, keys);
        if (QWidget *focused = window->focusWidget())
            focused->update();
    }
};

} // namespace

void installKeyWatch()
{
    InputWatch::install();
}

bool keyboardUsedIn(const QWidget *window)
{
    return window && window->property(keyboardUsed).toBool();
}

} // namespace toolkit
