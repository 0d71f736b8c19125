// SPDX-License-Identifier: MIT
#include "announced.h"
#include "appearance_source.h"
#include "game_window.h"
#include "toolkit/desktop/console.h"
#include "toolkit/widgets/icon_button.h"
#include "toolkit/widgets/layout.h"
#include "toolkit/widgets/leaves.h"
#include "toolkit/widgets/page_scale.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

#include <sstream>

namespace {

const QString blanks(10, u' ');

QRect geometryIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// What each widget of a window tells assistive technology. The toolkit sets a name or a
// description only when it differs, and each one set is an event sent to a screen reader, so
// what differs between two of these is what a screen reader was told of.
struct Told
{
    QString object;
    QString name;
    QString description;
};

QHash<const QWidget *, Told> toldBy(const QWidget &window)
{
    QHash<const QWidget *, Told> told;
    for (const QWidget *widget : window.findChildren<QWidget *>())
        told.insert(
            widget,
            {widget->objectName(), widget->accessibleName(), widget->accessibleDescription()});
    return told;
}

} // namespace

class TestScreen : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_console;
    std::optional<toolkit::ConsoleRedirect> m_redirect;

    QByteArray takeConsole()
    {
        const QByteArray written = QByteArray::fromStdString(m_console.str());
        m_console.str({});
        return written;
    }

    // The window's size at scale 1: the layout table's extent and a margin around it, as wide as
    // the winner message needs in the fonts at hand.
    static QSize naturalSize()
    {
        static const QSize measured = GameWindow().frame().naturalSize();
        return measured;
    }
    // The natural size on Linux, where the fonts are the ones the game ships with.
    static constexpr QSize linuxNaturalSize{552, 669};

    // Presses cells by number ("1 4 2") through the window.
    static void play(GameWindow &game, const QString &moves)
    {
        for (const QString &move : moves.split(u' ', Qt::SkipEmptyParts))
            game.click(QStringLiteral("btn") + move);
    }

    // Title, icon, board and message each in a band of their own, all inside the window, and
    // the message whole in its room: every line of it, wrapped at the room's width.
    static void checkPartsApart(GameWindow &game)
    {
        const QRect window = game.window.rect();
        auto *title = game.find<QLabel>(QStringLiteral("texthome"));
        auto *result = game.find<QLabel>(QStringLiteral("resultText"));
        const QRect titleText = geometryIn(title, &game.window);
        const QRect icon = game.find(QStringLiteral("icono"))->geometry();
        const QRect board
            = geometryIn(game.find(QStringLiteral("btn1")), &game.window)
                  .united(geometryIn(game.find(QStringLiteral("btn9")), &game.window));
        const QRect message = geometryIn(result, &game.window);
        QVERIFY2(titleText.bottom() < icon.top(), "the title runs into the icon");
        QVERIFY2(icon.bottom() < board.top(), "the icon runs into the board");
        QVERIFY2(board.bottom() < message.top(), "the board runs into the message");
        for (const QRect &part : {titleText, icon, board, message})
            QVERIFY2(window.contains(part),
                     qPrintable(QStringLiteral("a part at %1,%2 %3x%4 is outside the window %5x%6")
                                    .arg(part.x())
                                    .arg(part.y())
                                    .arg(part.width())
                                    .arg(part.height())
                                    .arg(window.width())
                                    .arg(window.height())));
        const QRect text
            = QFontMetrics(result->font())
                  .boundingRect(QRect(0, 0, result->width(), 100000),
                                int(result->alignment()) | Qt::TextWordWrap, result->text());
        QVERIFY2(text.width() <= message.width() && text.height() <= message.height(),
                 qPrintable(QStringLiteral("the message takes %1x%2 in %3x%4")
                                .arg(text.width())
                                .arg(text.height())
                                .arg(message.width())
                                .arg(message.height())));
    }

    // Calls the handler of the cell button named cellKey in a description, as a press would.
    static void pressInDescription(const toolkit::Element &body, const QString &cellKey)
    {
        const toolkit::Element *cell = body.find(cellKey);
        QVERIFY2(cell, qPrintable(cellKey));
        cell->as<toolkit::ButtonElement>()->parameters.get<toolkit::Handler>(u"onPressed")();
    }

private Q_SLOTS:
    void init()
    {
        m_console.str({});
        m_redirect.emplace(m_console);
    }
    void cleanup() { m_redirect.reset(); }

    // At the natural size, and in any window as wide or as tall but no smaller, the page is
    // shown at scale 1: the layout table's pixels exactly.
    void layoutFollowsTheTable_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("natural size") << QSize();
        QTest::newRow("wider") << QSize(1000, naturalSize().height());
        QTest::newRow("taller") << QSize(naturalSize().width(), 900);
    }

    void layoutFollowsTheTable()
    {
        QFETCH(QSize, size);
        GameWindow game(size);
        QWidget &body = game.body();
        QCOMPARE(game.window.size(), size.isValid() ? size : naturalSize());
        QCOMPARE(body.size(), game.window.size());
        QCOMPARE(body.pos(), QPoint(0, 0));
        QCOMPARE(game.frame().scale(), 1.0);
#ifndef Q_OS_WIN
        // Under Wine the offscreen platform measures the message in other fonts.
        QCOMPARE(naturalSize(), linuxNaturalSize);
#endif

        auto *shape = game.find<toolkit::RoundedRect>(QStringLiteral("circlehome"));
        QCOMPARE(shape->geometry(), QRect(-80, -80, 290, 240));
        QCOMPARE(shape->radius(), 100.0);

        auto *title = game.find<QLabel>(QStringLiteral("texthome"));
        QCOMPARE(title->pos(), QPoint(10, 30));
        QCOMPARE(title->text(), QStringLiteral("3 en raya"));
        QCOMPARE(title->font().pixelSize(), 25);
        QCOMPARE(title->font().family(), QStringLiteral("Arial"));

        auto *icon = game.find<toolkit::MenuIconButton>(QStringLiteral("icono"));
        QCOMPARE(icon->pos(), QPoint(10, 80));
        QCOMPARE(icon->iconSize(), 52);

        // Three rows of three cells, touching, 240 below the top, centred across the body.
        const QRect first = geometryIn(game.find(QStringLiteral("btn1")), &body);
        QCOMPARE(first.topLeft().y(), 240);
        QVERIFY2(
            qAbs(first.left() + 150 - body.width() / 2) <= 1,
            qPrintable(
                QStringLiteral("board starts at %1 in %2").arg(first.left()).arg(body.width())));
        for (int number = 1; number <= 9; ++number) {
            const int row = (number - 1) / 3, column = (number - 1) % 3;
            QCOMPARE(geometryIn(game.find(QStringLiteral("btn%1").arg(number)), &body),
                     QRect(first.left() + 100 * column, 240 + 100 * row, 100, 100));
        }

        // The result text under the board: blanks, the (empty) message, a line break, blanks,
        // two lines tall even while empty.
        auto *result = game.find<QLabel>(QStringLiteral("resultText"));
        const QRect resultRect = geometryIn(result, &body);
        QCOMPARE(resultRect.top(), 540);
        QVERIFY(qAbs(resultRect.center().x() - body.width() / 2) <= 1);
        QCOMPARE(result->text(), blanks + u'\n' + blanks);
        QCOMPARE(result->font().pixelSize(), 35);
        QVERIFY(resultRect.height() >= 2 * result->fontMetrics().height());
        QVERIFY(resultRect.bottom() < body.height());

        // Later elements lie over earlier ones, yet the empty parts of the board column take no
        // presses: the icon takes them wherever the column reaches over it.
        QCOMPARE(body.childAt(icon->geometry().center()), icon);
        QCOMPARE(body.childAt(title->geometry().center()),
                 nullptr); // text and shape let presses through
        QCOMPARE(body.childAt(first.center()), game.find(QStringLiteral("btn1")));
    }

    // Any other window shows the same page at the largest scale that fits it whole: the board
    // square, centred across the width, and a game played by clicks to its end.
    void pageFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("natural size") << naturalSize();
        QTest::newRow("smallest promised") << QSize(340, 380);
        QTest::newRow("twice natural") << naturalSize() * 2;
        QTest::newRow("full HD") << QSize(1920, 1080);
        QTest::newRow("tall and narrow") << QSize(360, 1000);
        QTest::newRow("wide and low") << QSize(1400, 420);
    }

    void pageFitsTheWindow()
    {
        QFETCH(QSize, size);
        GameWindow game(size);
        QCOMPARE(game.window.size(), size);
        const qreal scale = std::min(qreal(size.width()) / naturalSize().width(),
                                     qreal(size.height()) / naturalSize().height());
        QCOMPARE(game.frame().scale(), scale);

        const QRect window = game.window.rect();
        auto *title = game.find<QLabel>(QStringLiteral("texthome"));
        QCOMPARE(title->pos(), QPoint(qRound(10 * scale), qRound(30 * scale)));
        QCOMPARE(title->font().pixelSize(), qRound(25 * scale));
        auto *icon = game.find<toolkit::MenuIconButton>(QStringLiteral("icono"));
        QCOMPARE(
            icon->geometry(),
            QRect(qRound(10 * scale), qRound(80 * scale), qRound(68 * scale), qRound(68 * scale)));

        const QRect first = geometryIn(game.find(QStringLiteral("btn1")), &game.window);
        const int side = qRound(100 * scale);
        QCOMPARE(first.size(), QSize(side, side));
        QCOMPARE(first.top(), qRound(240 * scale));
        QVERIFY2(
            qAbs(first.left() + 3 * side / 2 - window.width() / 2) <= 1,
            qPrintable(QStringLiteral("board at %1 in %2").arg(first.left()).arg(size.width())));
        for (int number = 1; number <= 9; ++number) {
            const int row = (number - 1) / 3, column = (number - 1) % 3;
            const QRect cell
                = geometryIn(game.find(QStringLiteral("btn%1").arg(number)), &game.window);
            QCOMPARE(cell,
                     QRect(first.left() + side * column, first.top() + side * row, side, side));
            QVERIFY(window.contains(cell));
        }
        // The message's room is inside, and so is the page's title over the decorative shape.
        auto *result = game.find<QLabel>(QStringLiteral("resultText"));
        QVERIFY(window.contains(geometryIn(result, &game.window)));
        QVERIFY(window.contains(geometryIn(title, &game.window)));
        QVERIFY(window.contains(icon->geometry()));

        play(game, QStringLiteral("1 4 2 5 3"));
        QCOMPARE(game.labels(), QStringLiteral("XXXOO...."));
        QCOMPARE(result->accessibleName(), QStringLiteral("PLAYER1 is the winner !!"));
        QVERIFY(window.contains(geometryIn(result, &game.window)));
        QCOMPARE(result->font().pixelSize(), qRound(35 * scale));

        // The side menu opens over the scaled page, its entry scaled alike, and takes the press.
        game.click(QStringLiteral("icono"));
        auto *entry = game.find<QAbstractButton>(QStringLiteral("buttonMenu"));
        QTRY_VERIFY(window.contains(geometryIn(entry, &game.window)));
        QCOMPARE(entry->height(), qRound(36 * scale));
        QCOMPARE(game.frame().sideMenuPanel()->width(),
                 std::min(qRound(304 * scale), size.width() - qRound(56 * scale)));
    }

    // Where the window opens on a screen, with the frame around it: whole inside the room for
    // windows, at the natural size when that fits and in the same shape when it does not.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("current");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QMargins openbox(1, 20, 1, 1);
        QTest::newRow("fits where it is")
            << QRect(QPoint(10, 30), linuxNaturalSize) << openbox << QRect(0, 0, 1920, 1040)
            << QRect(QPoint(10, 30), linuxNaturalSize);
        QTest::newRow("moved in from the bottom right")
            << QRect(QPoint(1500, 600), linuxNaturalSize) << openbox << QRect(0, 0, 1920, 1040)
            << QRect(QPoint(1920 - 1 - 552, 1040 - 1 - 669), linuxNaturalSize);
        // A 1366x768 laptop at 125 % with a 40-pixel panel: 1093x582 logical pixels for windows.
        QTest::newRow("laptop at 125 %") << QRect(QPoint(0, 0), linuxNaturalSize) << openbox
                                         << QRect(0, 0, 1093, 582) << QRect(1, 20, 462, 561);
        // 1920x1080 at 150 % with the taskbar: 1280x672, the frame not known yet.
        QTest::newRow("frame not known yet")
            << QRect(QPoint(100, 100), linuxNaturalSize) << QMargins() << QRect(0, 0, 1280, 672)
            << QRect(QPoint(100, 3), linuxNaturalSize);
        QTest::newRow("another screen's room")
            << QRect(QPoint(1950, 10), linuxNaturalSize) << openbox << QRect(1920, 0, 1280, 1000)
            << QRect(QPoint(1950, 20), linuxNaturalSize);
    }

    void windowFitsTheScreen()
    {
        QFETCH(QRect, current);
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect fitted = toolkit::fitWindow(current.size(), current, frame, available);
        QCOMPARE(fitted, expected);
        QVERIFY(available.contains(fitted.marginsAdded(frame)));
    }

    // F11 makes the window fill the screen, and again gives back the window as it was: a
    // maximised one maximised, a sized one at its size.
    void fullScreenAndBack_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("from a sized window") << false;
        QTest::newRow("from a maximised window") << true;
    }

    void fullScreenAndBack()
    {
        QFETCH(bool, maximised);
        GameWindow game(QSize(600, 700));
        if (maximised)
            game.window.showMaximized();
        QTRY_COMPARE(game.window.isMaximized(), maximised);
        if (maximised)
            QTRY_VERIFY(game.window.size() != QSize(600, 700));
        const QSize before = game.window.size();
        QTest::keyClick(game.window.windowHandle(), Qt::Key_F11);
        QTRY_VERIFY(game.window.isFullScreen());
        QTRY_COMPARE(game.window.size(), game.window.screen()->geometry().size());
        QCOMPARE(game.frame().scale(), toolkit::pageScale(naturalSize(), game.window.size()));
        QTest::keyClick(game.window.windowHandle(), Qt::Key_F11);
        QTRY_VERIFY(!game.window.isFullScreen());
        QCOMPARE(game.window.isMaximized(), maximised);
        QTRY_COMPARE(game.window.size(), before);
        QCOMPARE(game.labels(), QStringLiteral("........."));
    }

    // The player's text size makes every text larger, live, tooltips too, the shapes as they
    // were: the icon moves under the taller title, nothing overlaps, and a window still at its
    // natural size takes the new natural size, the page at scale 1: as wide as before, taller,
    // the message wrapped rather than widening it.
    void textFollowsThePlayersTextSize_data()
    {
        QTest::addColumn<qreal>("textScale");
        for (const qreal factor : {1.0, 1.25, 1.5, 2.0, 2.25, 3.0})
            QTest::addRow("%g", factor) << factor;
    }

    void textFollowsThePlayersTextSize()
    {
        QFETCH(qreal, textScale);
        TestAppearanceSource appearance;
        GameWindow game(QSize(), &appearance);
        play(game, QStringLiteral("1 4 2 5 3"));
        game.click(QStringLiteral("icono"));
        auto *entry = game.find<QAbstractButton>(QStringLiteral("buttonMenu"));
        entry->setFocus(Qt::TabFocusReason);

        toolkit::Appearance larger;
        larger.textScale = textScale;
        appearance.set(larger);
        game.settle();

        QCOMPARE(game.labels(), QStringLiteral("XXXOO...."));
        QVERIFY(game.frame().isSideMenuOpen());
        QCOMPARE(QApplication::focusWidget(), entry);
        QCOMPARE(game.window.isSizedByPlayer(), false);
        QCOMPARE(game.window.size(), game.frame().naturalSize());
        QCOMPARE(game.frame().scale(), 1.0);
        QCOMPARE(game.window.width(), naturalSize().width());
        if (textScale == 1)
            QCOMPARE(game.window.size(), naturalSize());
        else
            QVERIFY(game.window.height() > naturalSize().height());

        auto *title = game.find<QLabel>(QStringLiteral("texthome"));
        auto *result = game.find<QLabel>(QStringLiteral("resultText"));
        auto *cell = game.find<QAbstractButton>(QStringLiteral("btn1"));
        QCOMPARE(title->font().pixelSize(), qRound(25 * textScale));
        QCOMPARE(result->font().pixelSize(), qRound(35 * textScale));
        QCOMPARE(cell->font().pixelSize(), qRound(25 * textScale));
        QCOMPARE(entry->font().pixelSize(), qRound(14 * textScale));
        const QFont tip = QToolTip::font();
        // Up to 2.25 times, the largest Windows offers, a mark's line fits its cell in any font.
        if (textScale <= 2.25)
            QCOMPARE(cell->size(), QSize(100, 100));
        QCOMPARE(game.find(QStringLiteral("icono"))->size(), QSize(68, 68));
        // The side menu's panel takes its width at the page's scale, its entry inside it.
        QCOMPARE(game.frame().sideMenuPanel()->width(), 304);
        QVERIFY(game.frame().sideMenuPanel()->rect().contains(
            geometryIn(entry, game.frame().sideMenuPanel())));

        checkPartsApart(game);
        const QRect mark = QFontMetrics(cell->font()).tightBoundingRect(QStringLiteral("X"));
        QVERIFY2(mark.width() < 70 && mark.height() < 70,
                 qPrintable(QStringLiteral("an X of %1x%2").arg(mark.width()).arg(mark.height())));

        // Back to the default size: the window as it opened.
        appearance.set({});
        game.settle();
        QCOMPARE(game.window.size(), naturalSize());
        QCOMPARE(title->font().pixelSize(), 25);
        QCOMPARE(geometryIn(result, &game.window).top(), 540);
        const QFont systemTip = QToolTip::font();
#ifdef Q_OS_WIN
        // Windows' tooltip font already carries the player's text size.
        QCOMPARE(tip, systemTip);
#else
        if (systemTip.pointSizeF() > 0)
            QCOMPARE(tip.pointSizeF(), systemTip.pointSizeF() * textScale);
        else
            QCOMPARE(tip.pixelSize(), qRound(systemTip.pixelSize() * textScale));
#endif
    }

    // In any window the text stays large: the page lays itself out in the window's width, its
    // message wrapping or not, at the largest scale at which it fits, before it shrinks. A window
    // the player has sized keeps its size. The title's text and the cells keep at least the
    // given shares of what they are in the same window at the default text size.
    void largeTextStaysLargeInAnyWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("textScale");
        QTest::addColumn<qreal>("leastTitle");
        QTest::addColumn<qreal>("leastCell");
        const QSize sized(560, 700);
        QTest::newRow("560x700 at 1.25") << sized << 1.25 << 1.2 << 0.95;
        QTest::newRow("560x700 at 1.5") << sized << 1.5 << 1.4 << 0.85;
        QTest::newRow("560x700 at 2") << sized << 2.0 << 1.6 << 0.75;
        QTest::newRow("560x700 at 3") << sized << 3.0 << 1.6 << 0.5;
        QTest::newRow("smallest promised at 2") << QSize(340, 380) << 2.0 << 1.0 << 0.0;
        QTest::newRow("wide and low at 2") << QSize(1400, 420) << 2.0 << 1.0 << 0.0;
        QTest::newRow("tall and narrow at 2") << QSize(360, 1000) << 2.0 << 1.0 << 0.0;
        QTest::newRow("full HD at 1.5") << QSize(1920, 1080) << 1.5 << 1.4 << 0.9;
    }

    void largeTextStaysLargeInAnyWindow()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, textScale);
        QFETCH(qreal, leastTitle);
        QFETCH(qreal, leastCell);
        TestAppearanceSource appearance;
        GameWindow game(size, &appearance);
        auto *title = game.find<QLabel>(QStringLiteral("texthome"));
        auto *cell = game.find<QAbstractButton>(QStringLiteral("btn5"));
        // The title's glyphs are drawn at its font's size in pixels: measured from the glyphs
        // themselves, hinting would round a few pixels one way or the other.
        const auto glyphHeight = [title] { return title->font().pixelSize(); };
        const int titleBefore = glyphHeight();
        const int cellBefore = cell->width();

        toolkit::Appearance larger;
        larger.textScale = textScale;
        appearance.set(larger);
        game.settle();
        QCOMPARE(game.window.size(), size);
        QVERIFY(game.frame().scale() >= toolkit::pageScale(game.frame().naturalSize(), size));
        QVERIFY2(glyphHeight() >= leastTitle * titleBefore,
                 qPrintable(QStringLiteral("the title is %1 pixels high, %2 before")
                                .arg(glyphHeight())
                                .arg(titleBefore)));
        QVERIFY2(cell->width() >= leastCell * cellBefore,
                 qPrintable(QStringLiteral("a cell is %1 pixels wide, %2 before")
                                .arg(cell->width())
                                .arg(cellBefore)));
        // Up to 2.25 times, the largest Windows offers, a mark's line fits its cell in any font.
        if (textScale <= 2.25)
            QCOMPARE(cell->height(), cell->width());
        checkPartsApart(game);

        // As a game started with that text size in that window has it, to a pixel or two.
        TestAppearanceSource startedWith;
        startedWith.set(larger);
        GameWindow fresh(size, &startedWith);
        for (const QString &name : {QStringLiteral("texthome"), QStringLiteral("icono"),
                                    QStringLiteral("btn1"), QStringLiteral("resultText")}) {
            const QRect live = geometryIn(game.find(name), &game.window);
            const QRect started = geometryIn(fresh.find(name), &fresh.window);
            QVERIFY2((live.topLeft() - started.topLeft()).manhattanLength() <= 2
                         && qAbs(live.width() - started.width()) <= 2
                         && qAbs(live.height() - started.height()) <= 2,
                     qPrintable(name));
        }

        // A win shows its message whole, wrapped where it must be, the page laid out again.
        play(game, QStringLiteral("1 4 2 5 3"));
        QCOMPARE(game.window.size(), size);
        checkPartsApart(game);

        // The side menu slides in at its width at the page's scale as it now is.
        game.click(QStringLiteral("icono"));
        QWidget *panel = game.frame().sideMenuPanel();
        QTRY_COMPARE(panel->pos(), QPoint(0, 0));
        const qreal scale = game.frame().scale();
        QCOMPARE(panel->width(), std::min(qRound(304 * scale), size.width() - qRound(56 * scale)));
        QVERIFY(panel->rect().contains(geometryIn(game.find(QStringLiteral("buttonMenu")), panel)));
    }

    // A game started with large text opens with it: the title whole, at its size, above the icon.
    void startsWithLargeText()
    {
        TestAppearanceSource appearance;
        toolkit::Appearance larger;
        larger.textScale = 1.5;
        appearance.set(larger);
        GameWindow game(QSize(), &appearance);
        auto *title = game.find<QLabel>(QStringLiteral("texthome"));
        QCOMPARE(title->font().pixelSize(), qRound(25 * 1.5));
        QCOMPARE(game.window.size(), game.frame().naturalSize());
        QVERIFY(game.window.height() > naturalSize().height());
        QVERIFY2(title->width() >= title->sizeHint().width()
                     && title->height() >= title->sizeHint().height(),
                 qPrintable(QStringLiteral("the title is %1x%2, its text %3x%4")
                                .arg(title->width())
                                .arg(title->height())
                                .arg(title->sizeHint().width())
                                .arg(title->sizeHint().height())));
        checkPartsApart(game);
    }

    // The screen as build() describes it, without a window: what is where, what each cell shows,
    // and what its handler does.
    void descriptionFollowsTheState()
    {
        InicioState state;
        toolkit::FrameContent content = state.build(toolkit::PageContext{});
        const toolkit::Element &body = content.body;
        QStringList placed;
        for (const toolkit::Element &child : body.children) {
            placed << QStringLiteral("%1 %2,%3%4")
                          .arg(child.name)
                          .arg(child.offset.x())
                          .arg(child.offset.y())
                          .arg(child.centred ? QStringLiteral(" centred") : QString());
        }
        QCOMPARE(placed,
                 (QStringList{"circlehome -80,-80", "texthome 10,30", "icono 10,80",
                              "boardColumn 0,0 centred"}));
        QCOMPARE(body.find(u"circlehome")->as<toolkit::ShapeElement>()->size, QSize(290, 240));
        QCOMPARE(body.find(u"texthome")->as<toolkit::TextElement>()->text,
                 QStringLiteral("3 en raya"));
        QCOMPARE(body.find(u"icono")->as<toolkit::MenuIconElement>()->iconSize, 52);

        // The column: a gap of 240, three rows of three cells, then the result text.
        const toolkit::Element &column = body.children.back();
        QCOMPARE(column.children.size(), 5u);
        QCOMPARE(column.children[0].as<toolkit::GapElement>()->height, 240);
        for (int row = 1; row <= 3; ++row) {
            QVERIFY(column.children[row].as<toolkit::RowElement>());
            QCOMPARE(column.children[row].children.size(), 3u);
            QCOMPARE(column.children[row].children[0].name,
                     QStringLiteral("btn%1").arg(row * 3 - 2));
        }
        QCOMPARE(column.children[4].as<toolkit::TextElement>()->text, blanks + u'\n' + blanks);
        QCOMPARE(content.sideMenu.find(u"buttonMenu")
                     ->as<toolkit::ButtonElement>()
                     ->parameters.get<QString>(u"textButton"),
                 QStringLiteral("3 en raya"));

        // A cell's handler plays the move; the next description shows it.
        for (const char *cell : {"btn1", "btn4", "btn2", "btn5", "btn3"})
            pressInDescription(state.build(toolkit::PageContext{}).body, QString::fromLatin1(cell));
        const toolkit::FrameContent won = state.build(toolkit::PageContext{});
        QCOMPARE(won.body.find(u"btn3")->as<toolkit::ButtonElement>()->parameters.get<QString>(
                     u"textButton"),
                 QStringLiteral("X"));
        QCOMPARE(won.body.find(u"btn4")->accessibleName, QStringLiteral("row 2, column 1, O"));
        QCOMPARE(won.body.find(u"resultText")->as<toolkit::TextElement>()->text,
                 blanks + QStringLiteral("PLAYER1 is the winner !!") + u'\n' + blanks);
        QCOMPARE(won.body.find(u"resultText")->accessibleName,
                 QStringLiteral("PLAYER1 is the winner !!"));
        // After the win a cell's handler does nothing.
        takeConsole();
        pressInDescription(won.body, QStringLiteral("btn9"));
        QCOMPARE(state.cell(u"btn9").get<QString>(u"marca"), QString());
        QCOMPARE(takeConsole(), QByteArray());
    }

    // What a screen reader is given to say after each press: the last announced line.
    void announcements_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("said");
        QTest::newRow("first move") << "1"
                                    << "X in row 1, column 1. O to play.";
        QTest::newRow("answer") << "1 9"
                                << "O in row 3, column 3. X to play.";
        QTest::newRow("taken cell") << "1 1"
                                    << "Row 1, column 1 is taken. O to play.";
        QTest::newRow("winning move") << "1 4 2 5 3"
                                      << "X in row 1, column 3. PLAYER1 is the winner !! "
                                         "Control+N starts a new game.";
        QTest::newRow("press after the win")
            << "1 4 2 5 3 9"
            << "The game is over. PLAYER1 is the winner !! Control+N starts a new game.";
        QTest::newRow("full board, no winner")
            << "1 2 3 5 4 6 8 7 9"
            << "X in row 3, column 3. The board is full. Control+N starts a new game.";
        QTest::newRow("menu icon") << "icono"
                                   << "Menu opened.";
    }

    void announcements()
    {
        QFETCH(QString, moves);
        QFETCH(QString, said);
        Announced announced;
        GameWindow game;
        if (moves == u"icono")
            game.click(moves);
        else
            play(game, moves);
        QCOMPARE(announced.last(game.window), said);
#ifndef Q_OS_WIN
        auto *announcer = game.window.findChild<QLabel *>(QStringLiteral("announcer"));
        QVERIFY(announcer->isVisible());
        // Unseen: it lies under the page.
        QCOMPARE(game.window.childAt(0, 0) == announcer, false);
#endif
    }

    // Whose turn it is, or who won, stays readable on the board whenever a player asks; the cells
    // say only where they are and what they hold.
    void boardTellsTheGamesState()
    {
        GameWindow game;
        auto *board = game.find(QStringLiteral("boardColumn"));
        QCOMPARE(board->accessibleDescription(), QStringLiteral("X to play."));
        play(game, QStringLiteral("5"));
        QCOMPARE(board->accessibleDescription(), QStringLiteral("O to play."));
        play(game, QStringLiteral("1 2 3 4 6 7 8 9")); // the rest of the board, and no line
        QCOMPARE(board->accessibleDescription(),
                 QStringLiteral("The board is full. Control+N starts a new game."));
        for (int cell = 1; cell <= 9; ++cell)
            QCOMPARE(game.find(QStringLiteral("btn%1").arg(cell))->accessibleDescription(),
                     QString());
        GameWindow won;
        play(won, QStringLiteral("1 4 2 5 3"));
        QCOMPARE(won.find(QStringLiteral("boardColumn"))->accessibleDescription(),
                 QStringLiteral("PLAYER1 is the winner !! Control+N starts a new game."));
    }

    // A move changes the pressed cell's name and the board's status, each once, and the winner
    // message's name when it wins: no other cell's name or description changes under the player.
    void aMoveIsToldOnce_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QStringList>("namesChanged");
        QTest::addColumn<QStringList>("descriptionsChanged");
        const QStringList board{QStringLiteral("boardColumn")};
        QTest::newRow("first move") << ""
                                    << "5" << QStringList{"btn5"} << board;
        QTest::newRow("second move") << "5"
                                     << "1" << QStringList{"btn1"} << board;
        QTest::newRow("taken cell") << "5"
                                    << "5" << QStringList() << QStringList();
        QTest::newRow("winning move") << "1 4 2 5"
                                      << "3" << QStringList{"btn3", "resultText"} << board;
        QTest::newRow("press after the win") << "1 4 2 5 3"
                                             << "9" << QStringList() << QStringList();
    }

    void aMoveIsToldOnce()
    {
        QFETCH(QString, before);
        QFETCH(QString, move);
        QFETCH(QStringList, namesChanged);
        QFETCH(QStringList, descriptionsChanged);
        GameWindow game;
        play(game, before);
        const QHash<const QWidget *, Told> was = toldBy(game.window);
        play(game, move);
        QStringList names;
        QStringList descriptions;
        for (const auto &[widget, told] : toldBy(game.window).asKeyValueRange()) {
            // The announcement itself, which announcements() checks.
            if (told.object == u"announcer")
                continue;
            const Told before = was.value(widget);
            if (told.name != before.name)
                names.append(told.object);
            if (told.description != before.description)
                descriptions.append(told.object);
        }
        names.sort();
        descriptions.sort();
        QCOMPARE(names, namesChanged);
        QCOMPARE(descriptions, descriptionsChanged);
    }

    void menuIconTakesPressesUnderTheColumn()
    {
        GameWindow game; // at the natural size the column reaches over the icon
        auto *column = game.find(QStringLiteral("boardColumn"));
        auto *icon = game.find(QStringLiteral("icono"));
        QVERIFY(geometryIn(column, &game.body()).contains(icon->geometry().center()));
        game.clickAt(game.centreOf(icon));
        QVERIFY(game.frame().isSideMenuOpen());
    }

    void cellsFollowTheMoves()
    {
        GameWindow game;
        QCOMPARE(game.labels(), QStringLiteral("........."));
        play(game, QStringLiteral("1"));
        QCOMPARE(game.labels(), QStringLiteral("X........"));
        QCOMPARE(takeConsole(), QByteArray("turno es igual a player2\n valor=  0 \n"));
        QCOMPARE(game.find(QStringLiteral("btn1"))->accessibleName(),
                 QStringLiteral("row 1, column 1, X"));

        // A taken cell changes no label, but the press is still written.
        play(game, QStringLiteral("1"));
        QCOMPARE(game.labels(), QStringLiteral("X........"));
        QCOMPARE(takeConsole(), QByteArray("turno es igual a player2\n valor=  0 \n"));
        QCOMPARE(game.topGame().currentTurn(), QStringLiteral("player2"));
    }

    void aWinShowsTheMessageAndFreezesTheBoard()
    {
        GameWindow game;
        play(game, QStringLiteral("1 4 2 5 3"));
        QCOMPARE(game.labels(), QStringLiteral("XXXOO...."));
        QCOMPARE(game.find<QLabel>(QStringLiteral("resultText"))->text(),
                 blanks + QStringLiteral("PLAYER1 is the winner !!") + u'\n' + blanks);
        takeConsole();

        // The board still takes presses, on free and taken cells alike, and nothing comes of them.
        play(game, QStringLiteral("6 7 9 1"));
        QCOMPARE(game.labels(), QStringLiteral("XXXOO...."));
        QCOMPARE(takeConsole(), QByteArray());
        QCOMPARE(game.topGame().currentTurn(), QStringLiteral("player2"));
    }

    void boardStaysPutWhenTheMessageAppears()
    {
        GameWindow game;
        const QRect before = geometryIn(game.find(QStringLiteral("btn1")), &game.body());
        const QSize windowBefore = game.window.size();
        play(game, QStringLiteral("1 4 2 5 3"));
        QCOMPARE(geometryIn(game.find(QStringLiteral("btn1")), &game.body()), before);
        QCOMPARE(game.window.size(), windowBefore);
    }

    void menuIconOpensTheSideMenuAndLeavesTheGame()
    {
        GameWindow game;
        play(game, QStringLiteral("5 1"));
        takeConsole();
        game.click(QStringLiteral("icono"));
        QVERIFY(game.frame().isSideMenuOpen());
        QTRY_COMPARE(game.frame().sideMenuPanel()->x(), 0);
        QCOMPARE(game.labels(), QStringLiteral("O...X...."));
        QCOMPARE(game.topGame().currentTurn(), QStringLiteral("player1"));
        QCOMPARE(takeConsole(), QByteArray());
        // The state is rebuilt on the next move; the menu stays open across it.
        game.topGame().requestRedraw();
        game.settle();
        QVERIFY(game.frame().isSideMenuOpen());
    }

    void sideMenuClosesWithoutChoosing()
    {
        GameWindow game;
        game.click(QStringLiteral("icono"));
        QTRY_COMPARE(game.frame().sideMenuPanel()->x(), 0);
        game.clickAt(QPoint(game.window.width() - 10, game.window.height() / 2));
        QVERIFY(!game.frame().isSideMenuOpen());
        QTRY_VERIFY(game.frame().sideMenuPanel()->isHidden());

        game.click(QStringLiteral("icono"));
        QVERIFY(game.frame().isSideMenuOpen());
        QTest::keyClick(game.find(QStringLiteral("buttonMenu")), Qt::Key_Escape);
        QVERIFY(!game.frame().isSideMenuOpen());
        QCOMPARE(game.pages().size(), 1u);
    }

    void menuEntryOpensNewGamesAndEachKeepsItsOwn()
    {
        GameWindow game;
        play(game, QStringLiteral("1 4 2 5 3")); // a won game
        game.click(QStringLiteral("icono"));
        QTRY_COMPARE(game.frame().sideMenuPanel()->x(), 0);
        game.click(QStringLiteral("buttonMenu"));

        QCOMPARE(game.pages().size(), 2u);
        QCOMPARE(game.labels(), QStringLiteral("........."));
        QCOMPARE(game.find<QLabel>(QStringLiteral("resultText"))->text(), blanks + u'\n' + blanks);
        QVERIFY(!game.frame().isSideMenuOpen());
        play(game, QStringLiteral("9"));
        QCOMPARE(game.labels(), QStringLiteral("........X"));

        game.click(QStringLiteral("icono"));
        QTRY_COMPARE(game.frame().sideMenuPanel()->x(), 0);
        game.click(QStringLiteral("buttonMenu"));
        QCOMPARE(game.pages().size(), 3u);
        QCOMPARE(game.labels(), QStringLiteral("........."));

        // The pages below keep their games, and their side menus stay open.
        QCOMPARE(game.game(0).winnerMessage(), QStringLiteral("PLAYER1 is the winner !!"));
        QCOMPARE(game.game(0).cell(u"btn3").get<QString>(u"marca"), QStringLiteral("X"));
        QCOMPARE(game.game(1).cell(u"btn9").get<QString>(u"marca"), QStringLiteral("X"));
        QCOMPARE(game.game(1).currentTurn(), QStringLiteral("player2"));
        QVERIFY(game.pages().isSideMenuOpen(0));
        QVERIFY(game.pages().isSideMenuOpen(1));
        QVERIFY(!game.pages().isSideMenuOpen(2));
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
