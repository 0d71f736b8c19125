// SPDX-License-Identifier: MIT
// Chooses the side menu's entry in a loop, as a player starting game after game would, and prints
// the resident memory and the time of one new game at 1, 100, 1,000 and 10,000 games.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/stack_growth [GAMES]

#include "my_app.h"
#include "toolkit/desktop/console.h"
#include "toolkit/screen/app_window.h"
#include "toolkit/screen/page_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template<typename T>
T *control(toolkit::AppWindow &window, const char *name)
{
    T *found = window.pages().topFrame()->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const long games = argc > 1 ? std::atol(argv[1]) : 10000;

    toolkit::AppWindow window(MyAppState().build({}));
    window.show();
    settle();

    std::vector<double> micros; // micros[i]: the time of game i + 2 (game 1 is the initial one)
    micros.reserve(games);
    const std::vector<long> checkpoints{1, 10, 100, 1000, 10000, 100000};
    std::printf("%8s %12s %14s %16s\n", "games", "RSS KiB", "KiB per game", "new game us");
    const long baseline = residentKiB();
    std::printf("%8d %12ld %14s %16s\n", 1, baseline, "-", "-");

    for (long game = 2; game <= games; ++game) {
        QElapsedTimer timer;
        timer.start();
        control<QAbstractButton>(window, "icono")->click();
        control<QAbstractButton>(window, "buttonMenu")->click();
        settle();
        micros.push_back(timer.nsecsElapsed() / 1000.0);

        if (std::find(checkpoints.begin(), checkpoints.end(), game) != checkpoints.end()) {
            // The median of the last (up to) 21 games, so one slow run does not speak for all.
            std::vector<double> recent(micros.end() - std::min<long>(21, micros.size()),
                                       micros.end());
            std::nth_element(recent.begin(), recent.begin() + recent.size() / 2, recent.end());
            const long rss = residentKiB();
            std::printf("%8ld %12ld %14.2f %16.1f\n", game, rss,
                        double(rss - baseline) / double(game - 1), recent[recent.size() / 2]);
        }
    }
    if (window.pages().size() != std::size_t(games))
        qFatal("expected %ld pages, found %zu", games, window.pages().size());
    return 0;
}
