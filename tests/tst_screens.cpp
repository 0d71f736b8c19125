// SPDX-License-Identifier: MIT
// The window on a desktop of two screens, a large one and a small one beside it (the offscreen
// platform's configuration in two_screens.json): it opens inside the screen it is on, in the shape
// of the page, and moved to the other it stays inside that one.

#include "my_app.h"
#include "toolkit/application.h"
#include "toolkit/page_frame.h"
#include "toolkit/page_scale.h"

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

// A game window kept inside its screen, shown on screen.
std::unique_ptr<toolkit::AppWindow> openOn(QScreen *screen)
{
    auto window = std::make_unique<toolkit::AppWindow>(MyAppState().build(toolkit::PageContext{}));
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
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
