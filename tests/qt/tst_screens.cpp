// SPDX-License-Identifier: MIT
// The window on a desktop of two screens, a large one and a small one beside it (the offscreen
// platform's configuration in two_screens.json): it opens inside the screen it is on, in the shape
// of the page, and moved to the other it stays inside that one. And the window's size policy, rule
// by rule, as the desktop's events reach it.

#include "appearance_source.h"
#include "my_app.h"
#include "toolkit/screen/app_window.h"
#include "toolkit/screen/page_frame.h"
#include "toolkit/screen/window_size_policy.h"
#include "toolkit/widgets/page_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    throw std::logic_error("no screen named " + name.toStdString());
}

// A game window kept inside its screen, shown on screen, in what appearance (if any) says.
std::unique_ptr<toolkit::AppWindow> openOn(QScreen *screen,
                                           toolkit::AppearanceSource *appearance = nullptr)
{
    auto window = std::make_unique<toolkit::AppWindow>(MyAppState().build(toolkit::PageContext{}),
                                                       appearance);
    window->winId();
    window->windowHandle()->setScreen(screen);
    window->move(screen->availableGeometry().topLeft() + QPoint(20, 20));
    window->keepInsideScreen();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        throw std::runtime_error("the game window was never shown");
    return window;
}

bool insideItsScreen(const toolkit::AppWindow &window)
{
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void opensAtTheNaturalSizeWhereItFits()
    {
        const auto window = openOn(screenNamed(QStringLiteral("large")));
        QTRY_VERIFY(insideItsScreen(*window));
        QCOMPARE(window->size(), QSize(552, 669));
        QCOMPARE(window->pages().topFrame()->scale(), 1.0);
    }

    void opensSmallerInTheSameShapeWhereItDoesNot()
    {
        const auto window = openOn(screenNamed(QStringLiteral("small")));
        QTRY_VERIFY(insideItsScreen(*window));
        QVERIFY(window->height() < 669);
        QVERIFY(qAbs(window->width() * 669.0 / window->height() - 552) < 3);
        QVERIFY(window->pages().topFrame()->scale() < 1);
    }

    void movedToASmallerScreenItShrinksIntoIt()
    {
        const auto window = openOn(screenNamed(QStringLiteral("large")));
        QTRY_VERIFY(insideItsScreen(*window));
        QScreen *small = screenNamed(QStringLiteral("small"));
        window->move(small->geometry().topLeft() + QPoint(300, 100));
        QTRY_COMPARE(window->screen(), small);
        QTRY_VERIFY(insideItsScreen(*window));
        QVERIFY(window->height() < 669);
        QCOMPARE(window->pages().topFrame()->scale(),
                 toolkit::pageScale(QSize(552, 669), window->size()));
    }

    // The size policy's rules, each as the window meets it. sizing is "natural" or the size the
    // player gave; current is where the window's content is (empty before the first frame where
    // nothing placed it), frame the window manager's around it, available the screen's room for
    // windows; expected is where the content goes, empty where the window is left as it is.
    void sizePolicyRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QSize>("playerSize");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QRect>("current");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QSize natural(552, 669);
        const QSize larger(804, 709);
        const QMargins openbox(1, 20, 1, 1);
        const QRect fullHd(0, 0, 1920, 1040);
        // GNOME's top bar: the room for windows starts below it. The window manager places the
        // window; the program only sizes it.
        QTest::newRow("first frame, placed by the window manager")
            << "first frame" << QSize() << natural << QRect() << QMargins()
            << QRect(0, 27, 1920, 1053) << QRect(QPoint(0, 0), natural);
        QTest::newRow("first frame, too large for the screen")
            << "first frame" << QSize() << natural << QRect() << openbox << QRect(0, 0, 1093, 582)
            << QRect(0, 0, 462, 561);
        QTest::newRow("first frame, given a place inside")
            << "first frame" << QSize() << natural << QRect(QPoint(100, 100), natural) << openbox
            << fullHd << QRect(QPoint(100, 100), natural);
        QTest::newRow("first frame, given a place outside")
            << "first frame" << QSize() << natural << QRect(QPoint(1500, 600), natural) << openbox
            << fullHd << QRect(QPoint(1920 - 1 - 552, 1040 - 1 - 669), natural);
        QTest::newRow("first frame, sized by the player before")
            << "first frame" << QSize(600, 700) << natural << QRect() << openbox << fullHd
            << QRect(0, 0, 600, 700);
        // The text size or the display's scale changed, or the window is back from maximised.
        QTest::newRow("natural size follows")
            << "follow" << QSize() << larger << QRect(QPoint(100, 100), natural) << openbox
            << fullHd << QRect(QPoint(100, 100), larger);
        QTest::newRow("natural size follows, moved in")
            << "follow" << QSize() << larger << QRect(QPoint(1500, 300), natural) << openbox
            << fullHd << QRect(QPoint(1920 - 1 - 804, 300), larger);
        QTest::newRow("natural size follows, not kept inside")
            << "follow" << QSize() << larger << QRect(QPoint(1500, 300), natural) << openbox
            << QRect() << QRect(QPoint(1500, 300), larger);
        QTest::newRow("a sized window keeps its size")
            << "follow" << QSize(600, 700) << larger << QRect(100, 100, 600, 700) << openbox
            << fullHd << QRect(100, 100, 600, 700);
        QTest::newRow("a sized window keeps its size, moved in")
            << "follow" << QSize(600, 700) << larger << QRect(1500, 300, 600, 700) << openbox
            << fullHd << QRect(1920 - 1 - 600, 300, 600, 700);
        // Back from maximised, tiled, full screen or minimised to its normal place (current).
        QTest::newRow("back to its place, at the natural size of now")
            << "restored" << QSize() << larger << QRect(QPoint(100, 100), natural) << openbox
            << fullHd << QRect(QPoint(100, 100), larger);
        QTest::newRow("back to its place, at the player's size")
            << "restored" << QSize(600, 700) << larger << QRect(100, 100, 600, 700) << openbox
            << fullHd << QRect(100, 100, 600, 700);
        QTest::newRow("back to its place, moved in only as far as it must")
            << "restored" << QSize() << larger << QRect(QPoint(1500, 300), natural) << openbox
            << fullHd << QRect(QPoint(1920 - 1 - 804, 300), larger);
        // A 1366x768 screen whose panel grows from 40 to 240 pixels.
        QTest::newRow("the panel grows: moved up, shrunk only as it must")
            << "area changed" << QSize() << natural << QRect(QPoint(400, 60), natural) << openbox
            << QRect(0, 0, 1366, 528) << QRect(400, 20, 418, 507);
        QTest::newRow("the panel grows: moved up")
            << "area changed" << QSize() << natural << QRect(QPoint(400, 300), natural) << openbox
            << QRect(0, 0, 1920, 900) << QRect(QPoint(400, 230), natural);
        QTest::newRow("the panel shrinks: the natural size again")
            << "area changed" << QSize() << natural << QRect(1, 20, 418, 507) << openbox
            << QRect(0, 0, 1366, 728) << QRect(QPoint(1, 20), natural);
        QTest::newRow("the panel grows: a sized window left where it fits")
            << "area changed" << QSize(700, 500) << natural << QRect(100, 100, 700, 500) << openbox
            << QRect(0, 0, 1920, 900) << QRect(100, 100, 700, 500);
        QTest::newRow("the panel grows: a sized window shrunk")
            << "area changed" << QSize(700, 500) << natural << QRect(100, 100, 700, 500) << openbox
            << QRect(0, 0, 1366, 400) << QRect(100, 20, 530, 379);
        // Dragged by the player onto another screen, partly still on the first.
        QTest::newRow("lands on a screen it fits: left under the pointer")
            << "landed" << QSize() << natural << QRect(QPoint(1250, 100), natural) << openbox
            << QRect(1280, 0, 1280, 1024) << QRect();
        QTest::newRow("lands on a screen too small: shrunk into it")
            << "landed" << QSize() << natural << QRect(QPoint(1300, 100), natural) << openbox
            << QRect(1280, 0, 800, 600) << QRect(1300, 20, 477, 579);
    }

    void sizePolicyRules()
    {
        QFETCH(QString, rule);
        QFETCH(QSize, playerSize);
        QFETCH(QSize, natural);
        QFETCH(QRect, current);
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        toolkit::WindowSizePolicy policy;
        policy.asked(QSize(552, 669), 1);
        QCOMPARE(policy.resized(QSize(552, 669), 1), false);
        if (playerSize.isValid())
            QCOMPARE(policy.resized(playerSize, 1), true);
        QCOMPARE(policy.isSizedByPlayer(), playerSize.isValid());

        std::optional<QRect> place;
        if (rule == u"first frame") {
            const auto placement = policy.beforeFirstFrame(
                natural, current.isNull() ? std::nullopt : std::optional(current), frame,
                available);
            // Nothing given: the window manager alone places the window.
            QCOMPARE(current.isNull() && placement.position, false);
            place = QRect(placement.position.value_or(current.topLeft()), placement.size);
        } else if (rule == u"follow") {
            place = policy.follow(natural, current, frame, available);
        } else if (rule == u"area changed") {
            place = policy.keepInside(natural, current, frame, available);
        } else if (rule == u"restored") {
            QCOMPARE(policy.restored(natural, frame, available, QPoint(), 1), std::nullopt);
            policy.placed(current.topLeft(), QPoint(), 1);
            place = policy.restored(natural, frame, available, QPoint(), 1);
        } else if (rule == u"landed") {
            place = policy.landedOn(natural, current, frame, available);
        } else {
            QFAIL("no such rule");
        }
        QCOMPARE(place.value_or(QRect()), expected);
        if (place && !available.isEmpty())
            QVERIFY(available.contains(place->marginsAdded(frame)) || rule == u"first frame");
    }

    // The display's scale changed while the window was maximised: it comes back to the same
    // place on the screen, in the screen's pixels, which are not the page's any more.
    void restoredAtItsPlaceOnTheScreen()
    {
        toolkit::WindowSizePolicy policy;
        const QPoint origin(1280, 0);
        policy.placed(QPoint(1580, 150), origin, 1);
        const QSize natural(552, 669);
        const auto place = policy.restored(natural, QMargins(), QRect(), origin, 1.5);
        QCOMPARE(place, QRect(QPoint(1480, 100), natural));
    }

    // A resize the window did not ask for is the player's, unless the display's scale changed
    // with it, and the window manager may still answer the size asked for before the last, also
    // when that was asked at the scale before (the same size in the screen's pixels).
    void whoSizedTheWindow_data()
    {
        QTest::addColumn<qreal>("scaleBefore");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("byPlayer");
        QTest::newRow("the size asked for") << 1.0 << QSize(804, 709) << 1.0 << false;
        QTest::newRow("the size asked for before") << 1.0 << QSize(552, 669) << 1.0 << false;
        QTest::newRow("another size") << 1.0 << QSize(600, 700) << 1.0 << true;
        QTest::newRow("another size at a new display scale")
            << 1.0 << QSize(368, 446) << 1.5 << false;
        QTest::newRow("the size asked for before, at the scale before")
            << 1.5 << QSize(828, 1004) << 1.0 << false;
        QTest::newRow("the same size at another scale") << 1.5 << QSize(552, 669) << 1.0 << true;
    }

    void whoSizedTheWindow()
    {
        QFETCH(qreal, scaleBefore);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(bool, byPlayer);
        toolkit::WindowSizePolicy policy;
        policy.asked(QSize(552, 669), scaleBefore);
        QCOMPARE(policy.resized(QSize(552, 669), scaleBefore), false);
        policy.asked(QSize(804, 709), 1);
        if (scaleBefore != 1.0)
            QCOMPARE(policy.resized(QSize(804, 709), 1), false);
        QCOMPARE(policy.resized(size, ratio), byPlayer);
        QCOMPARE(policy.isSizedByPlayer(), byPlayer);
        QCOMPARE(policy.wanted(QSize(552, 669)), byPlayer ? size : QSize(552, 669));
    }

    // Maximised, full screen or minimised, the text size changes; restored, a window at its
    // natural size comes back at the natural size of the new text size, and one the player sized
    // at their size, each where it was.
    void restoredAtTheNaturalSizeOfNow_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::addColumn<QSize>("playerSize");
        QTest::newRow("maximised") << Qt::WindowMaximized << QSize();
        QTest::newRow("full screen") << Qt::WindowFullScreen << QSize();
        QTest::newRow("minimised") << Qt::WindowMinimized << QSize();
        QTest::newRow("maximised, sized by the player") << Qt::WindowMaximized << QSize(600, 700);
        QTest::newRow("full screen, sized by the player")
            << Qt::WindowFullScreen << QSize(600, 700);
    }

    void restoredAtTheNaturalSizeOfNow()
    {
        QFETCH(Qt::WindowState, state);
        QFETCH(QSize, playerSize);
        TestAppearanceSource appearance;
        const auto window = openOn(screenNamed(QStringLiteral("large")), &appearance);
        if (playerSize.isValid()) {
            window->resize(playerSize);
            QTRY_VERIFY(window->isSizedByPlayer());
        }
        const QPoint place = window->pos();
        window->setWindowState(state);
        QTRY_COMPARE(window->windowState(), state);
        toolkit::Appearance larger;
        larger.textScale = 1.5;
        appearance.set(larger);
        const QSize natural = window->pages().topFrame()->naturalSize();
        QVERIFY(natural.height() > 669);
        window->setWindowState(Qt::WindowNoState);
        const QSize expected = playerSize.isValid() ? playerSize : natural;
        QTRY_COMPARE(window->size(), expected);
        QCOMPARE(window->pos(), place);
        QCOMPARE(window->isSizedByPlayer(), playerSize.isValid());
        QTRY_VERIFY(insideItsScreen(*window));
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
