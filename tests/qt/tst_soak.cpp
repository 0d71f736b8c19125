// SPDX-License-Identifier: MIT
// Random presses, keys and resizes through the real widgets, checking after every action what must
// always hold. SOAK_ACTIONS sets how many actions (100000 unless told), SOAK_SEED the seed; a
// failure names the seed and the action, so the run can be replayed. What the window shows is
// compared with a full repaint after one action in SOAK_FRAME_EVERY (8 unless told), a seeded
// sample that reaches every kind of action.

#include "board_judge.h"
#include "frame_check.h"
#include "game_window.h"
#include "toolkit/desktop/console.h"

#include <QApplication>
#include <QLabel>

#include <random>
#include <sstream>

namespace {

struct GameSnapshot
{
    QString marks;
    QString turn;
    QString winner;
    bool sideMenuOpen;
    friend bool operator==(const GameSnapshot &, const GameSnapshot &) = default;
};

QString marksOf(const InicioState &state)
{
    QString marks;
    for (int number = 1; number <= 9; ++number) {
        const QString &mark
            = state.cell(QStringLiteral("btn%1").arg(number)).get<QString>(u"marca");
        marks += mark.isEmpty() ? QStringLiteral(".") : mark;
    }
    return marks;
}

quint64 envNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_console;

    GameSnapshot snapshot(GameWindow &game, std::size_t index)
    {
        const InicioState &state = game.game(index);
        return {marksOf(state), state.currentTurn(), state.winnerMessage(),
                game.pages().isSideMenuOpen(index)};
    }

    // What must hold after every action; returns what does not.
    QString brokenRule(GameWindow &game, const std::vector<GameSnapshot> &below, bool checkAllBelow)
    {
        const InicioState &state = game.topGame();
        const QString marks = marksOf(state);
        const auto xs = marks.count(u'X'), os = marks.count(u'O');
        if (xs != os && xs != os + 1)
            return QStringLiteral("%1 marks of X against %2 of O: %3").arg(xs).arg(os).arg(marks);
        if (state.winnerMessage() != judge(marks))
            return QStringLiteral("winner \"%1\" on the board %2")
                .arg(state.winnerMessage(), marks);
        if (state.currentTurn() != (xs == os ? u"player1" : u"player2"))
            return QStringLiteral("turn %1 on the board %2").arg(state.currentTurn(), marks);
        if (game.labels() != marks)
            return QStringLiteral("the cells show %1, the game holds %2").arg(game.labels(), marks);
        const QString result = game.find<QLabel>(QStringLiteral("resultText"))->text();
        if (result.trimmed() != state.winnerMessage())
            return QStringLiteral("the result text shows \"%1\"").arg(result.trimmed());
        const std::size_t first = checkAllBelow || below.empty() ? 0 : below.size() - 1;
        for (std::size_t index = first; index < below.size(); ++index) {
            if (const GameSnapshot now = snapshot(game, index); now != below[index]) {
                const auto describe = [](const GameSnapshot &page) {
                    return QStringLiteral("%1 %2 \"%3\" menu %4")
                        .arg(page.marks, page.turn, page.winner)
                        .arg(page.sideMenuOpen ? "open" : "closed");
                };
                return QStringLiteral("page %1 below the top changed from %2 to %3")
                    .arg(index)
                    .arg(describe(below[index]), describe(now));
            }
        }
        return {};
    }

private Q_SLOTS:
    void randomActionsKeepTheGameWhole()
    {
        const quint64 seed = envNumber("SOAK_SEED", 20261216);
        const quint64 actions = envNumber("SOAK_ACTIONS", 100000);
        const quint64 frameEvery = std::max<quint64>(1, envNumber("SOAK_FRAME_EVERY", 8));
        qInfo("seed %llu, %llu actions, frames checked after 1 in %llu", seed, actions, frameEvery);
        std::mt19937_64 random(seed);
        const auto roll = [&random](int below) {
            return int(std::uniform_int_distribution<int>(0, below - 1)(random));
        };
        // Its own generator, so that a seed plays the same actions whatever the sample.
        std::mt19937_64 frameSampler(seed + 1);

        toolkit::ConsoleRedirect redirect(m_console);
        GameWindow game;
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        std::vector<GameSnapshot> below;
        std::size_t consoleLines = 0;
        QMap<QString, int> counts;
        QMap<QString, int> framesChecked;
        QStringList recent; // the last actions, shown with a failure

        for (quint64 action = 1; action <= actions; ++action) {
            const bool menuOpen = game.frame().isSideMenuOpen();
            const bool playing = game.topGame().winnerMessage().isEmpty();
            std::size_t expectedLines = consoleLines;
            const int kind = roll(100);
            QString what;
            if (kind < 55) {
                const int cell = 1 + roll(9);
                what = QStringLiteral("click btn%1").arg(cell);
                // Over an open menu the press lands on the dimmed body and only closes the menu.
                if (!menuOpen && playing)
                    expectedLines += 2;
                game.click(QStringLiteral("btn%1").arg(cell));
            } else if (kind < 63) {
                what = QStringLiteral("click the menu icon");
                game.click(QStringLiteral("icono"));
            } else if (kind < 68) {
                what = QStringLiteral("choose the menu's entry");
                if (menuOpen) {
                    QTRY_COMPARE(game.frame().sideMenuPanel()->x(), 0);
                    const std::size_t top = game.pages().size() - 1;
                    game.click(QStringLiteral("buttonMenu"));
                    if (game.pages().size() != top + 2)
                        QFAIL(qPrintable(QStringLiteral("seed %1, action %2: no new page")
                                             .arg(seed)
                                             .arg(action)));
                }
            } else if (kind < 73) {
                what = QStringLiteral("Esc");
                QTest::keyClick(game.window.windowHandle(), Qt::Key_Escape);
                game.settle();
            } else if (kind < 88) {
                static const Qt::Key keys[]
                    = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left,  Qt::Key_Right,
                       Qt::Key_Up,  Qt::Key_Down,    Qt::Key_Space, Qt::Key_Return};
                const Qt::Key key = keys[roll(8)];
                what = QStringLiteral("key %1").arg(QKeySequence(key).toString());
                const QWidget *focused = QApplication::focusWidget();
                const bool onCell = focused && focused->objectName().startsWith(u"btn");
                if ((key == Qt::Key_Space || key == Qt::Key_Return) && onCell && !menuOpen
                    && playing)
                    expectedLines += 2;
                QTest::keyClick(game.window.windowHandle(), key);
                game.settle();
            } else {
                const QSize size(roll(1400), roll(1000));
                what = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
                game.window.resize(size);
                game.settle();
            }
            const QString kindName = what.section(u' ', 0, 0);
            counts[kindName] += 1;
            // A new game may also come from the keyboard (Space on the menu's entry).
            while (below.size() + 1 < game.pages().size())
                below.push_back(snapshot(game, below.size()));
            recent.append(QStringLiteral("%1 %2").arg(action).arg(what));
            if (recent.size() > 12)
                recent.removeFirst();

            const std::string written = m_console.str();
            consoleLines += std::count(written.begin(), written.end(), '\n');
            m_console.str({});
            QString broken;
            if (consoleLines != expectedLines)
                broken = QStringLiteral("%1 console lines, expected %2")
                             .arg(consoleLines)
                             .arg(expectedLines);
            else
                broken = brokenRule(game, below, action % 1000 == 0 || action == actions);
            // Not while the side menu slides: glyphs that the moving panel uncovers piece by
            // piece can differ from glyphs drawn whole in the antialiasing of their edges, until
            // the frame is painted whole when the slide ends.
            const bool sampled = frameSampler() % frameEvery == 0;
            if (broken.isEmpty() && sampled && !game.frame().isSliding()) {
                framesChecked[kindName] += 1;
                broken = staleFrame(game.window, QStringLiteral("soak %1").arg(action));
            }
            if (!broken.isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3): %4\nlast actions: %5")
                                     .arg(seed)
                                     .arg(action)
                                     .arg(what, broken, recent.join(QStringLiteral("; ")))));
            }
        }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            qInfo("%s: %d, frame checked after %d", qPrintable(it.key()), it.value(),
                  framesChecked.value(it.key()));
            // A short replay may miss a kind; a full run must not leave one unchecked.
            if (actions >= 1000)
                QVERIFY2(framesChecked.value(it.key()) > 0,
                         qPrintable(QStringLiteral("no frame checked after a %1").arg(it.key())));
        }
        qInfo("pages at the end: %zu", game.pages().size());
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
