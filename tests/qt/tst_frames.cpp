// SPDX-License-Identifier: MIT
// Every frame shows the state: after each kind of action, what the window has painted (piece by
// piece, as Qt repaints only what changed) equals a full repaint of the same widgets.

#include "appearance_source.h"
#include "frame_check.h"
#include "game_window.h"
#include "toolkit/desktop/console.h"

#include <sstream>

class TestFrames : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_console;
    std::optional<toolkit::ConsoleRedirect> m_redirect;

    // A point of the window over nothing that takes presses: right of the title, above the board.
    static QPoint emptySpot(GameWindow &game) { return QPoint(game.window.width() - 40, 150); }

    TestAppearanceSource m_appearance;

    // Runs one step of a script: "press NAME", "release NAME", "click NAME", "move NAME",
    // "move off", "click beside" (right of the open side menu), "key KEYS", "wait MS", "scheme
    // NAME" (the system's settings change to a scheme of schemeNamed), "text FACTOR" (the
    // player's text size changes), "resize WxH", "maximise", "restore". Returns what went wrong, if
    // anything.
    QString step(GameWindow &game, const QString &what)
    {
        const QString verb = what.section(u' ', 0, 0);
        const QString object = what.section(u' ', 1);
        QWindow *window = game.window.windowHandle();
        const auto at = [&game, &object] {
            if (object == u"off")
                return emptySpot(game);
            if (object == u"beside")
                return QPoint(game.window.width() - 20, game.window.height() / 2);
            return game.centreOf(game.find(object));
        };
        if (verb == u"press")
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at());
        else if (verb == u"release")
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at());
        else if (verb == u"click")
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at());
        else if (verb == u"move") {
            QTest::mouseMove(window, at());
            game.settle();
            // Else the rows below would not cover the hover shade at all.
            if (object != u"off" && object != u"beside" && !game.find(object)->underMouse())
                return QStringLiteral("the pointer is not over ") + object;
        } else if (verb == u"key") {
            const QKeyCombination key = QKeySequence(object)[0];
            QTest::keyClick(window, key.key(), key.keyboardModifiers());
        } else if (verb == u"wait")
            QTest::qWait(object.toInt());
        else if (verb == u"scheme")
            m_appearance.set(schemeNamed(object));
        else if (verb == u"text") {
            toolkit::Appearance appearance = m_appearance.current();
            appearance.textScale = object.toDouble();
            m_appearance.set(appearance);
        } else if (verb == u"resize")
            game.window.resize(object.section(u'x', 0, 0).toInt(),
                               object.section(u'x', 1, 1).toInt());
        else if (verb == u"maximise")
            game.window.showMaximized();
        else if (verb == u"restore")
            game.window.showNormal();
        else
            return QStringLiteral("unknown step");
        game.settle();
        return {};
    }

private Q_SLOTS:
    void init()
    {
        m_redirect.emplace(m_console);
        m_appearance.set({});
    }
    void cleanup() { m_redirect.reset(); }

    void everyFrameEqualsAFullRepaint_data()
    {
        QTest::addColumn<QString>("script");
        // Each row is one kind of action, with what it needs first; the frame is checked after
        // every step. The pointer stays where the last step left it, as a player's does.
        QTest::newRow("mouse moves, pointer left on the cell")
            << "move btn5; press btn5; release btn5; move btn1; press btn1; release btn1";
        QTest::newRow("clicks on cells") << "click btn1; click btn4; click btn2; click btn1";
        QTest::newRow("pointer enters and leaves cells")
            << "move btn5; move off; move btn5; move btn6; click btn6; move off; move btn6";
        QTest::newRow("keyboard presses") << "key Space; key Right; key Return; key Return";
        QTest::newRow("focus moves with the ring")
            << "key Tab; key Backtab; key Backtab; key Down; key Right; key Up; key Left";
        QTest::newRow("focus moves without the ring")
            << "click btn9; click icono; wait 300; click beside; wait 300";
        QTest::newRow("the menu opens and slides")
            << "click icono; wait 30; wait 30; wait 300; move buttonMenu; move beside";
        QTest::newRow("the menu icon hovered and pressed")
            << "move icono; press icono; release icono; wait 300; key Escape; wait 300; "
               "move off; move icono; move off";
        QTest::newRow("the menu opens from the keyboard")
            << "key Backtab; key Space; wait 300; key Tab";
        QTest::newRow("Esc closes the menu")
            << "click icono; wait 300; key Escape; wait 30; wait 300";
        QTest::newRow("a press beside the menu closes it")
            << "click icono; wait 300; click beside; wait 30; wait 300";
        QTest::newRow("the menu's entry opens a new game")
            << "click btn5; click icono; wait 300; click buttonMenu; wait 300; click btn5";
        QTest::newRow("Ctrl+N") << "click btn5; key Ctrl+N; click btn5; key Ctrl+N";
        // The system's settings change under a game in progress, which keeps its moves, focus
        // and hover.
        QTest::newRow("the scheme changes")
            << "click btn1; move btn5; scheme dark; key Tab; scheme contrast; move off; "
               "scheme contrast-light; click btn5; scheme system; scheme light";
        QTest::newRow("the scheme changes with the menu open")
            << "click icono; wait 30; scheme dark; wait 300; move buttonMenu; scheme contrast; "
               "key Escape; scheme system; wait 300";
        QTest::newRow("animations off, and on again")
            << "scheme dark-still; click icono; key Escape; key Backtab; key Space; "
               "click beside; scheme dark; click icono; scheme dark-still; key Escape";
        // The page is scaled to each new size of the window, and every frame shows it whole.
        QTest::newRow("the window resized")
            << "resize 340x380; click btn5; move btn1; resize 1200x900; key Tab; click btn2; "
               "resize 552x669; move off; resize 700x300";
        QTest::newRow("maximised and full screen")
            << "click btn1; maximise; move btn5; key F11; click btn9; key F11; restore; key F11; "
               "key F11";
        QTest::newRow("resized with the menu open")
            << "click icono; wait 300; resize 400x500; move buttonMenu; resize 1000x800; "
               "key Escape; wait 300";
        // The side menu's slide, and the largest size under the open menu, are left out: there
        // glyphs drawn in pieces, as the sliding panel uncovers them or under the dimmed body,
        // can differ from glyphs drawn whole in the antialiasing of their edges.
        QTest::newRow("the text size changes under a game")
            << "click btn1; move btn5; text 1.5; key Tab; text 2.25; click btn9; "
               "scheme light-still; click icono; text 1.25; move buttonMenu; text 2; key Escape; "
               "text 3; text 1";
        QTest::newRow("the text size changes in a sized window")
            << "resize 600x700; click btn1; text 2; move btn5; text 3; resize 900x500; text 1";
        // Large text wraps the message of a win, and the page is laid out again around it.
        QTest::newRow("a win in large text, then the menu")
            << "resize 560x700; text 2; click btn1; click btn4; click btn2; click btn5; "
               "click btn3; click icono; wait 300; text 1.5; key Escape; wait 300";
        // Its entry's label, drawn at every place the slide passes, ends as a label drawn whole.
        QTest::newRow("the menu slides in at another scale")
            << "resize 1105x833; click icono; wait 400; key Escape; wait 400";
        QTest::newRow("a win and presses after it")
            << "click btn1; click btn4; click btn2; click btn5; click btn3; click btn7; "
               "key Space; move btn8";
    }

    void everyFrameEqualsAFullRepaint()
    {
        QFETCH(QString, script);
        GameWindow game(QSize(), &m_appearance);
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        QCOMPARE(staleFrame(game.window, QStringLiteral("start")), QString());
        for (const QString &what : script.split(u';', Qt::SkipEmptyParts)) {
            const QString wrong = step(game, what.trimmed());
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(what, wrong)));
            const QString label = QStringLiteral("%1 %2").arg(QTest::currentDataTag(), what);
            const QString stale = staleFrame(game.window, label);
            QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(what, stale)));
        }
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
