// SPDX-License-Identifier: MIT
#include "announced.h"
#include "appearance_source.h"
#include "game_window.h"
#include "toolkit/desktop/console.h"
#include "toolkit/widgets/pressable.h"

#include <QApplication>

#include <sstream>

namespace {

QString focused()
{
    const QWidget *widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_console;
    std::optional<toolkit::ConsoleRedirect> m_redirect;

    // Types keys through the window, letting rebuilds run after each: "Tab", "Backtab", "Space",
    // "Return", "Enter", "Left", "Right", "Up", "Down", "Escape", "Ctrl+N" or "Ctrl+B".
    static void type(GameWindow &game, const QString &keys)
    {
        for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
            const QKeySequence sequence(name);
            const QKeyCombination combination = sequence[0];
            QTest::keyClick(game.window.windowHandle(), combination.key(),
                            combination.keyboardModifiers());
            game.settle();
        }
    }

    // appearance (if any) must outlive the game.
    static std::unique_ptr<GameWindow> activeGame(toolkit::AppearanceSource *appearance = nullptr)
    {
        auto game = std::make_unique<GameWindow>(QSize(), appearance);
        game->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&game->window))
            throw std::runtime_error("the game window never became active");
        return game;
    }

private Q_SLOTS:
    void init() { m_redirect.emplace(m_console); }
    void cleanup() { m_redirect.reset(); }

    void tabVisitsIconThenCellsInReadingOrder()
    {
        auto game = activeGame();
        // Focus starts on the first cell, but shows no ring until the keyboard is used.
        QCOMPARE(focused(), QStringLiteral("btn1"));
        auto *first = game->find<toolkit::Pressable>(QStringLiteral("btn1"));
        QVERIFY(!first->showsFocus());
        QStringList forward;
        for (int i = 0; i < 11; ++i) {
            type(*game, QStringLiteral("Tab"));
            forward << focused();
        }
        QCOMPARE(forward,
                 QStringList({"btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9",
                              "icono", "btn1", "btn2"}));
        QVERIFY(game->find<toolkit::Pressable>(QStringLiteral("btn2"))->showsFocus());
        type(*game, QStringLiteral("Backtab Backtab"));
        QCOMPARE(focused(), QStringLiteral("icono"));
    }

    void arrowsMoveWithinTheBoard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::newRow("right, down") << "Right Down"
                                     << "btn5";
        QTest::newRow("to the far corner") << "Down Down Right Right"
                                           << "btn9";
        QTest::newRow("stops at the top left edges") << "Up Left"
                                                     << "btn1";
        QTest::newRow("stops at the bottom right edges") << "Down Down Down Right Right Right"
                                                         << "btn9";
        QTest::newRow("there and back") << "Right Down Left Up"
                                        << "btn1";
    }

    void arrowsMoveWithinTheBoard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        auto game = activeGame();
        QCOMPARE(focused(), QStringLiteral("btn1"));
        type(*game, keys);
        QCOMPARE(focused(), cell);
        // An arrow is the keyboard in use, as much as Tab: the focused cell shows its ring.
        QVERIFY(game->find<toolkit::Pressable>(cell)->showsFocus());
        QCOMPARE(game->labels(), QStringLiteral("........."));
    }

    void wholeGameByKeysAlone()
    {
        auto game = activeGame();
        // X 1, O 4, X 2, O 5, X 3: a top row for X, pressed with Space, Return and Enter.
        type(*game, QStringLiteral("Space"));
        QCOMPARE(game->labels(), QStringLiteral("X........"));
        QCOMPARE(focused(), QStringLiteral("btn1")); // focus survives the rebuild
        type(*game, QStringLiteral("Down Return"));
        QCOMPARE(focused(), QStringLiteral("btn4"));
        type(*game, QStringLiteral("Up Right Enter Down Space Up Right Space"));
        QCOMPARE(game->labels(), QStringLiteral("XXXOO...."));
        QCOMPARE(game->topGame().winnerMessage(), QStringLiteral("PLAYER1 is the winner !!"));
        QCOMPARE(focused(), QStringLiteral("btn3"));
        QCOMPARE(m_console.str(),
                 std::string("turno es igual a player2\n valor=  0 \n"
                             "turno es igual a player1\n valor=  10 \n"
                             "turno es igual a player2\n valor=  0 \n"
                             "turno es igual a player1\n valor=  10 \n"
                             "turno es igual a player2\n valor=  0 \n"));
    }

    void sideMenuByKeyboard()
    {
        auto game = activeGame();
        type(*game, QStringLiteral("Space Tab Tab")); // X on btn1, focus on btn3
        type(*game, QStringLiteral("Backtab Backtab Backtab Space")); // the menu icon
        QVERIFY(game->frame().isSideMenuOpen());
        QCOMPARE(focused(), QStringLiteral("buttonMenu"));
        type(*game, QStringLiteral("Tab"));
        QCOMPARE(focused(), QStringLiteral("buttonMenu")); // the open menu keeps the keyboard

        type(*game, QStringLiteral("Escape"));
        QVERIFY(!game->frame().isSideMenuOpen());
        QCOMPARE(focused(), QStringLiteral("icono"));
        QCOMPARE(game->pages().size(), 1u);

        type(*game, QStringLiteral("Space Return"));
        QCOMPARE(game->pages().size(), 2u);
        QCOMPARE(game->labels(), QStringLiteral("........."));
        QCOMPARE(focused(), QStringLiteral("btn1")); // a new game starts on its first cell
        QCOMPARE(game->game(0).cell(u"btn1").get<QString>(u"marca"), QStringLiteral("X"));
    }

    // Esc, or a press on the dimmed body, gives focus straight back to what had it when the menu
    // opened, however it opened: one focus change, so a screen reader hears one place, whether
    // the menu slides out or goes at once.
    void closingTheMenuMovesFocusOnce_data()
    {
        QTest::addColumn<QString>("scheme");
        // Keys that put focus where the menu opens from.
        QTest::addColumn<QString>("keys");
        // How the menu opens: "Space" on the focused icon, a "click" on the icon (which takes
        // focus with the press), or the "page" opening it (as a shortcut of its own would).
        QTest::addColumn<QString>("opening");
        // "Escape", or a press "beside" the menu: on the dimmed body, over a cell that it must
        // neither play nor focus.
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("focus");
        const struct
        {
            const char *name;
            const char *keys;
            const char *opening;
            const char *closing;
            const char *focus;
        } ways[] = {
            {"from the icon", "Backtab", "Space", "Escape", "icono"},
            {"from a cell", "Right Down", "page", "Escape", "btn5"},
            {"by the mouse", "Right Down", "click", "Escape", "icono"},
            {"from a cell, a press beside", "Right Down", "page", "beside", "btn5"},
            {"by the mouse, a press beside", "Right Down", "click", "beside", "icono"},
        };
        for (const auto &way : ways) {
            for (const char *scheme : {"light-still", "light"}) {
                QTest::addRow("animations %s, %s",
                              scheme == std::string_view("light") ? "on" : "off", way.name)
                    << scheme << way.keys << way.opening << way.closing << way.focus;
            }
        }
    }

    void closingTheMenuMovesFocusOnce()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, keys);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(QString, focus);
        TestAppearanceSource appearance;
        appearance.set(schemeNamed(scheme));
        auto game = activeGame(&appearance);
        QCOMPARE(game->frame().isAnimated(), appearance.current().animations);
        type(*game, keys);
        if (opening == u"Space") {
            QCOMPARE(focused(), focus);
            type(*game, opening);
        } else if (opening == u"page") {
            QCOMPARE(focused(), focus);
            game->frame().openSideMenu();
        } else {
            game->click(QStringLiteral("icono"));
        }
        QTRY_COMPARE(game->frame().sideMenuPanel()->pos().x(), 0);
        QCOMPARE(focused(), QStringLiteral("buttonMenu"));

        QStringList changes;
        connect(qApp, &QApplication::focusChanged, this, [&changes](QWidget *, QWidget *now) {
            changes << (now ? now->objectName() : QStringLiteral("(none)"));
        });
        if (closing == u"Escape")
            type(*game, closing);
        else
            game->click(QStringLiteral("btn6"));
        QVERIFY(!game->frame().isSideMenuOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!game->frame().sideMenuPanel()->isVisible(), 10000);
        game->settle();
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        QCOMPARE(changes, QStringList{focus});
        // Esc is the keyboard in use; a press is not.
        QCOMPARE(game->find<toolkit::Pressable>(focus)->showsFocus(), closing == u"Escape");
        QCOMPARE(game->labels(), QStringLiteral("........."));
    }

    // A press takes keyboard focus, as on every desktop, so the next key goes on from the control
    // pressed; the ring is for keyboard players, hidden from the press until the next key, on
    // this page and on a new one.
    void pointerPressHidesTheRing_data()
    {
        // Keys before the presses, which show the ring.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("then");
        QTest::newRow("the focused cell") << "Tab" << QStringList{"btn2"} << "btn2"
                                          << "Right"
                                          << "btn3";
        QTest::newRow("a new game from the menu")
            << "Tab" << QStringList{"icono", "buttonMenu"} << "btn1"
            << "Right"
            << "btn2";
        QTest::newRow("arrows, another cell, Tab") << "Right Down" << QStringList{"btn7"} << "btn7"
                                                   << "Tab"
                                                   << "btn8";
        QTest::newRow("arrows, another cell, an arrow")
            << "Down Down Right" << QStringList{"btn3"} << "btn3"
            << "Down"
            << "btn6";
        // A press on no control leaves focus where it was.
        QTest::newRow("arrows, the title, Tab") << "Right Down" << QStringList{"texthome"} << "btn5"
                                                << "Tab"
                                                << "btn6";
        QTest::newRow("two cells, Backtab") << "Tab Tab" << QStringList{"btn9", "btn4"} << "btn4"
                                            << "Backtab"
                                            << "btn3";
    }

    void pointerPressHidesTheRing()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, presses);
        QFETCH(QString, focus);
        QFETCH(QString, next);
        QFETCH(QString, then);
        TestAppearanceSource appearance;
        appearance.set(schemeNamed(QStringLiteral("light-still")));
        auto game = activeGame(&appearance);
        type(*game, keys);
        auto *focusedNow = qobject_cast<toolkit::Pressable *>(QApplication::focusWidget());
        QVERIFY(focusedNow);
        QVERIFY(focusedNow->showsFocus());

        // Controls that showed their ring as they took focus.
        QStringList ringShown;
        connect(qApp, &QApplication::focusChanged, this, [&ringShown](QWidget *, QWidget *now) {
            if (auto *pressable = qobject_cast<toolkit::Pressable *>(now);
                pressable && pressable->showsFocus())
                ringShown << now->objectName();
        });
        for (const QString &name : std::as_const(presses)) {
            const QPoint at = game->centreOf(game->find(name));
            QTest::mousePress(game->window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            if (qobject_cast<toolkit::Pressable *>(game->find(name)))
                QCOMPARE(focused(), name);
            QTest::mouseRelease(game->window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            game->settle();
        }
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        QCOMPARE(focused(), focus);
        focusedNow = game->find<toolkit::Pressable>(focus);
        QVERIFY(!focusedNow->showsFocus());
        QCOMPARE(ringShown, QStringList());

        type(*game, next);
        QCOMPARE(focused(), then);
        focusedNow = qobject_cast<toolkit::Pressable *>(QApplication::focusWidget());
        QVERIFY(focusedNow);
        QVERIFY(focusedNow->showsFocus());
    }

    void ctrlNOpensANewGame()
    {
        auto game = activeGame();
        type(*game, QStringLiteral("Space Right"));
        type(*game, QStringLiteral("Ctrl+N"));
        QCOMPARE(game->pages().size(), 2u);
        QCOMPARE(game->labels(), QStringLiteral("........."));
        QCOMPARE(focused(), QStringLiteral("btn1"));
        type(*game, QStringLiteral("Ctrl+N"));
        QCOMPARE(game->pages().size(), 3u);
        QCOMPARE(game->game(0).cell(u"btn1").get<QString>(u"marca"), QStringLiteral("X"));
        QVERIFY(!game->pages().isSideMenuOpen(0));
    }

    // Control+B says the whole board and how the game stands, and nothing else comes of it.
    void ctrlBReadsTheBoard_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty board") << ""
                                     << "Row 1: empty, empty, empty. Row 2: empty, empty, empty. "
                                        "Row 3: empty, empty, empty. X to play.";
        QTest::newRow("mid-game") << "5 1 9"
                                  << "Row 1: O, empty, empty. Row 2: empty, X, empty. "
                                     "Row 3: empty, empty, X. O to play.";
        QTest::newRow("won by X") << "1 4 2 5 3"
                                  << "Row 1: X, X, X. Row 2: O, O, empty. "
                                     "Row 3: empty, empty, empty. "
                                     "PLAYER1 is the winner !! Control+N starts a new game.";
        QTest::newRow("won by O") << "1 4 2 5 9 6"
                                  << "Row 1: X, X, empty. Row 2: O, O, O. Row 3: empty, empty, X. "
                                     "PLAYER2 is the winner !! Control+N starts a new game.";
        QTest::newRow("full board, no winner") << "1 2 3 5 4 6 8 7 9"
                                               << "Row 1: X, O, X. Row 2: X, O, O. Row 3: O, X, X. "
                                                  "The board is full. Control+N starts a new game.";
    }

    void ctrlBReadsTheBoard()
    {
        QFETCH(QString, moves);
        QFETCH(QString, said);
        Announced announced;
        auto game = activeGame();
        for (const QString &cell : moves.split(u' ', Qt::SkipEmptyParts))
            game->click(QStringLiteral("btn") + cell);
        const QString labels = game->labels();
        const QString turn = game->topGame().currentTurn();
        const QString winner = game->topGame().winnerMessage();
        const QString focus = focused();
        m_console.str({});

        type(*game, QStringLiteral("Ctrl+B"));
        QCOMPARE(announced.last(game->window), said);
        QCOMPARE(m_console.str(), std::string());
        QCOMPARE(game->labels(), labels);
        QCOMPARE(game->topGame().currentTurn(), turn);
        QCOMPARE(game->topGame().winnerMessage(), winner);
        QCOMPARE(focused(), focus);
        QCOMPARE(game->pages().size(), 1u);
        QVERIFY(!game->frame().isSideMenuOpen());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
