// SPDX-License-Identifier: MIT
// What reaches Windows screen readers, at the boundary with the operating system: every announced
// line is one UI Automation notification raised from the game's own window. Runs on the windows
// platform, for a real window handle (under Wine in the suite, in an X server).
#include "announced.h"
#include "game_window.h"
#include "kept_warnings.h"
#include "toolkit/desktop/console.h"

#include <QApplication>

#include <sstream>

namespace {

// A keyboard game from its first announcement to a new game from the side menu; each step's keys
// and the one line they announce.
struct Step
{
    const char *keys;
    const char *said;
};

const Step wholeGame[] = {
    {"", "New game. Control+B reads the board."},
    {"Ctrl+B",
     "Row 1: empty, empty, empty. Row 2: empty, empty, empty. Row 3: empty, empty, empty. "
     "X to play."},
    {"Space", "X in row 1, column 1. O to play."},
    {"Down Space", "O in row 2, column 1. X to play."},
    {"Space", "Row 2, column 1 is taken. X to play."},
    {"Up Right Space", "X in row 1, column 2. O to play."},
    {"Down Space", "O in row 2, column 2. X to play."},
    {"Ctrl+B", "Row 1: X, X, empty. Row 2: O, O, empty. Row 3: empty, empty, empty. X to play."},
    {"Up Right Return",
     "X in row 1, column 3. PLAYER1 is the winner !! Control+N starts a new game."},
    {"Down Down Space", "The game is over. PLAYER1 is the winner !! Control+N starts a new game."},
    {"Ctrl+B",
     "Row 1: X, X, X. Row 2: O, O, empty. Row 3: empty, empty, empty. "
     "PLAYER1 is the winner !! Control+N starts a new game."},
    {"Ctrl+N", "New game. Control+B reads the board."},
    {"Backtab Space", "Menu opened."},
    {"Return", "New game. Control+B reads the board."},
};

// Types keys ("Space", "Down", "Ctrl+B", ...) through the window, letting rebuilds run after each.
void type(GameWindow &game, const QString &keys)
{
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence(name)[0];
        QTest::keyClick(game.window.windowHandle(), combination.key(),
                        combination.keyboardModifiers());
        game.settle();
    }
}

std::unique_ptr<GameWindow> activeGame()
{
    auto game = std::make_unique<GameWindow>();
    game->window.activateWindow();
    if (!QTest::qWaitForWindowActive(&game->window))
        throw std::runtime_error("the game window never became active");
    return game;
}

QString titleOf(HWND window)
{
    wchar_t title[128] = {};
    const int length = GetWindowTextW(window, title, int(std::size(title)));
    return QString::fromWCharArray(title, length);
}

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

class TestUia : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_console;
    std::optional<toolkit::ConsoleRedirect> m_redirect;

private Q_SLOTS:
    void initTestCase()
    {
        // Window handles are what is under test: the offscreen platform has none.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    }
    void init() { m_redirect.emplace(m_console); }
    void cleanup() { m_redirect.reset(); }

    // One notification per line, from the game's top-level window, kind Other, processing All,
    // with the exact line and the announcements' activity id; every provider released.
    void eachLineIsOneNotificationFromTheWindow()
    {
        Announced announced;
        auto game = activeGame();
        const auto window = reinterpret_cast<HWND>(game->window.winId());
        QVERIFY(IsWindow(window));
        QCOMPARE(GetAncestor(window, GA_ROOT), window);
        QCOMPARE(titleOf(window), QStringLiteral("Delivery app title"));

        std::size_t expected = 0;
        for (const Step &step : wholeGame) {
            type(*game, QString::fromLatin1(step.keys));
            const QString where = QStringLiteral("after \"%1\"").arg(QLatin1String(step.keys));
            const auto &raised = announced.notifications();
            QVERIFY2(raised.size() == ++expected,
                     qPrintable(where + QStringLiteral(": %1 notifications").arg(raised.size())));
            const UiaNotification &last = raised.back();
            QVERIFY2(last.text == QString::fromUtf8(step.said),
                     qPrintable(where + QStringLiteral(": ") + last.text));
            QVERIFY2(last.window == window, qPrintable(where));
            QCOMPARE(last.kind, 4); // NotificationKind_Other
            QCOMPARE(last.processing, 2); // NotificationProcessing_All: queued, never cutting in
            QCOMPARE(last.activityId, QStringLiteral("announcement"));
            QVERIFY2(last.stringsAreBstrs, qPrintable(where));
            QVERIFY2(StandInProvider::alive() == 0,
                     qPrintable(where + QStringLiteral(": a provider is kept")));
        }
        QCOMPARE(game->pages().size(), 3u);
    }

    // The same game with UIAutomationCore.dll's own functions: under Wine, which lacks
    // UiaRaiseNotificationEvent, it plays to the end with nothing raised and nothing printed.
    void systemFunctionsWhereTheyAreMissing()
    {
        const toolkit::UiaFunctions system = toolkit::systemUiaFunctions();
        if (underWine()) {
            QVERIFY2(system.hostProviderFromHwnd, "UIAutomationCore.dll was not found");
            QVERIFY2(!system.raiseNotificationEvent, "this Wine raises notifications after all");
        }
        const KeptWarnings kept;
        {
            auto game = activeGame();
            for (const Step &step : wholeGame) {
                if (QByteArrayView(step.keys) == "Ctrl+N")
                    QCOMPARE(game->topGame().winnerMessage(),
                             QStringLiteral("PLAYER1 is the winner !!"));
                type(*game, QString::fromLatin1(step.keys));
            }
            QCOMPARE(game->pages().size(), 3u);
        }
        QVERIFY2(kept.isEmpty(), qPrintable(kept.text()));
    }
};

QTEST_MAIN(TestUia)
#include "tst_uia.moc"
