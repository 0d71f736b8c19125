// SPDX-License-Identifier: MIT
#include "toolkit/desktop/announce.h"

#include "toolkit/desktop/speaker.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace toolkit {
namespace {

// Keeps the line of a window that has yet to come up, and says it once the window is active,
// after its title; on Windows it has no window handle to raise it from before that either.
class Announcer : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window)
        : QObject(window)
        , m_window(window)
        , m_speaker(speakerFor(window))
    {
        window->installEventFilter(this);
    }

    void say(const QString &line)
    {
        m_pending = line;
        if (m_window->isVisible())
            sayPending();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
            sayPending();
        return QObject::eventFilter(watched, event);
    }

private:
    void sayPending() { m_speaker(std::exchange(m_pending, QString())); }

    QWidget *m_window;
    Speaker m_speaker;
    QString m_pending;
};

} // namespace

void announce(QWidget *within, const QString &line)
{
    if (!within || line.isEmpty())
        return;
    QWidget *window = within->window();
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->say(line);
}

} // namespace toolkit

#include "announce.moc"
