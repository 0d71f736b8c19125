// SPDX-License-Identifier: MIT
#include "my_app.h"
#include "pages/inicio/inicio.h"
#include "toolkit/desktop/console.h"
#include "toolkit/screen/app_window.h"
#include "toolkit/screen/page_frame.h"
#include "toolkit/widgets/layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <sstream>

namespace {

// Each call builds a new description from a default PageContext, so a test can hand it to its own
// window without sharing anything with another test.
toolkit::AppDescription myAppDescription()
{
    return MyAppState().build(toolkit::PageContext{});
}

// Casts the address rather than the reference, so a page of another type gives null and the error
// can name its index. The reference points at the state held by the stack.
InicioState &game(toolkit::PageStack &pages, std::size_t index)
{
    auto *state = dynamic_cast<InicioState *>(&pages.state(index));
    if (!state)
        throw std::logic_error("page " + std::to_string(index) + " is not a game page");
    return *state;
}

// All three conditions count. After X on btn1 and O on btn4, for instance, it is player1's turn
// again and nobody has won, so only the marks show that the game has begun.
bool isFreshGame(const InicioState &state)
{
    for (int number = 1; number <= 9; ++number) {
        if (!state.cell(QStringLiteral("btn%1").arg(number)).get<QString>(u"marca").isEmpty())
            return false;
    }
    return state.currentTurn() == u"player1" && state.winnerMessage().isEmpty();
}

// The stack must hold at least one page, as the index is its size less one. The context names the
// page on top at the time of the call, so take a new one after each opened route.
toolkit::PageContext topOf(toolkit::PageStack &pages)
{
    return {&pages, pages.size() - 1};
}

// A page that counts how often its screen is built.
class CountingState : public toolkit::PageState
{
public:
    // Kept in the state, which outlives a single build, so the count runs on across redraws.
    int builds = 0;
    toolkit::FrameContent build(const toolkit::PageContext &) override
    {
        ++builds;
        // The same key goes into the content of every build, and the shape never varies: only the
        // count tells one build from the next.
        return {key, {.look = toolkit::StackElement{}}, {.look = toolkit::EvenlyElement{}}, {}};
    }

private:
    toolkit::FrameKey key;
};

class CountingPage : public toolkit::StatefulPage
{
public:
    std::unique_ptr<toolkit::PageState> createState() const override
    {
        return std::make_unique<CountingState>();
    }
};

} // namespace

// Each test makes its own window, so no pages carry over from one to the next; the console members
// are the only state they share.
class TestShell : public QObject
{
    Q_OBJECT

private:
    // Declared before the redirect, so it is destroyed after it and the redirect never outlasts
    // its stream.
    std::ostringstream m_console;
    std::optional<toolkit::ConsoleRedirect> m_redirect;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, and cleanup after it, so a
    // redirect lasts for one run only.
    void init() { m_redirect.emplace(m_console); }
    void cleanup() { m_redirect.reset(); }

    void describesTheApplication()
    {
        const toolkit::AppDescription description = myAppDescription();
        QCOMPARE(description.title, QStringLiteral("Delivery app title"));
        QCOMPARE(description.fontFamily, QStringLiteral("Arial"));
        QCOMPARE(description.locale.language(), QLocale::English);
        QCOMPARE(description.locale.territory(), QLocale::UnitedStates);
        // Together with the next check this pins the table down to exactly one route.
        QCOMPARE(description.routes.size(), 1u);
        QVERIFY(description.routes.contains(QStringLiteral("inicio")));
        QCOMPARE(description.initialRoute, QStringLiteral("inicio"));

        MyApp app;
        const auto state = app.createState();
        QVERIFY(dynamic_cast<MyAppState *>(state.get()));
        QCOMPARE(state->build({}).title, description.title);
    }

    void startShowsOneFreshGame()
    {
        toolkit::AppWindow window(myAppDescription());
        QCOMPARE(window.windowTitle(), QStringLiteral("Delivery app title"));
        // QFont::family gives the family asked for, not the one the system found, so this holds on
        // a machine without Arial too.
        QCOMPARE(window.font().family(), QStringLiteral("Arial"));
        QCOMPARE(window.locale().name(), QStringLiteral("en_US"));

        toolkit::PageStack &pages = window.pages();
        QCOMPARE(pages.size(), 1u);
        QVERIFY(isFreshGame(game(pages, 0)));
        QVERIFY(pages.topFrame());
        QCOMPARE(game(pages, 0).pageFrameKey().currentFrame(), pages.topFrame());
    }

    // The number of games opened on top of the first: 3 leaves four pages on the stack.
    void eachOpenedRouteIsANewGame_data()
    {
        QTest::addColumn<int>("opened");
        QTest::newRow("once") << 1;
        QTest::newRow("three times") << 3;
        QTest::newRow("fifty times") << 50;
    }

    void eachOpenedRouteIsANewGame()
    {
        QFETCH(int, opened);
        toolkit::AppWindow window(myAppDescription());
        toolkit::PageStack &pages = window.pages();
        // Two moves mark the first game, so that a page sharing its state, or a reset of it, would
        // show up below.
        game(pages, 0).buttonpressed(QStringLiteral("player1"), QStringLiteral("btn1"));
        game(pages, 0).buttonpressed(QStringLiteral("player2"), QStringLiteral("btn4"));

        // Outside a running event loop processEvents may leave deferred deletes waiting. Sending
        // them explicitly keeps dying widgets out of the counts.
        const auto settle = [] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // The first opening stands outside the loop to give the baseline: one page shown, one
        // covered. With "once" the loop does not run at all.
        toolkit::openRoute(topOf(pages), QStringLiteral("inicio"));
        settle();
        const qsizetype widgetsOfOnePage = QApplication::allWidgets().size();
        for (int i = 1; i < opened; ++i) {
            toolkit::openRoute(topOf(pages), QStringLiteral("inicio"));
            settle();
        }
        // The pages below the top hold no widgets.
        QCOMPARE(QApplication::allWidgets().size(), widgetsOfOnePage);

        QCOMPARE(pages.size(), std::size_t(opened) + 1);
        const InicioState &first = game(pages, 0);
        QCOMPARE(first.cell(u"btn1").get<QString>(u"marca"), QStringLiteral("X"));
        QCOMPARE(first.cell(u"btn4").get<QString>(u"marca"), QStringLiteral("O"));
        QCOMPARE(first.currentTurn(), QStringLiteral("player1"));
        for (std::size_t index = 1; index < pages.size(); ++index) {
            QVERIFY2(isFreshGame(game(pages, index)), qPrintable(QString::number(index)));
            // Being fresh is not enough: two entries could be one untouched state, so the
            // addresses must differ as well.
            QVERIFY(&game(pages, index) != &game(pages, index - 1));
            // Only the shown page has a frame.
            QCOMPARE(game(pages, index - 1).pageFrameKey().currentFrame(), nullptr);
        }
        QCOMPARE(game(pages, pages.size() - 1).pageFrameKey().currentFrame(), pages.topFrame());
    }

    void badRoutesAreRejected()
    {
        toolkit::AppWindow window(myAppDescription());
        toolkit::PageStack &pages = window.pages();
        // Written out because the message is checked too. QFAIL returns from the test and throws
        // nothing, so the catch cannot swallow it.
        try {
            toolkit::openRoute(topOf(pages), QStringLiteral("ajustes"));
            QFAIL("the unknown route was not rejected");
        } catch (const std::invalid_argument &error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral(R"(no route named "ajustes")"));
        }
        // Index 5 names no page, as the stack holds only page 0; the next case has no stack at
        // all.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            toolkit::openRoute(toolkit::PageContext{&pages, 5}, QStringLiteral("inicio")));
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            toolkit::openRoute(toolkit::PageContext{}, QStringLiteral("inicio")));
        // None of the three refused openings left a page behind.
        QCOMPARE(pages.size(), 1u);
    }

    void redrawRequestsInOneHandlerGiveOneRebuild()
    {
        toolkit::RouteTable routes;
        routes.emplace(QStringLiteral("count"), [](const toolkit::PageContext &) {
            return std::make_unique<CountingPage>();
        });
        toolkit::AppWindow window({QStringLiteral("t"),
                                   QStringLiteral("Arial"),
                                   QLocale::c(),
                                   std::move(routes),
                                   QStringLiteral("count"),
                                   {}});
        // The cast holds because the only route makes a CountingPage, whose state is a
        // CountingState. The window has already built it once by now.
        auto &state = static_cast<CountingState &>(window.pages().state(0));
        QCOMPARE(state.builds, 1);

        state.requestRedraw();
        state.requestRedraw();
        state.requestRedraw();
        QCOMPARE(state.builds, 1); // never inside the handler that asked
        QCoreApplication::processEvents();
        QCOMPARE(state.builds, 2);
        // A second pass finds nothing left to do: the three requests were used up by one rebuild.
        QCoreApplication::processEvents();
        QCOMPARE(state.builds, 2);

        // A request made after that rebuild must still be honoured, not taken for one already
        // served.
        state.requestRedraw();
        QCoreApplication::processEvents();
        QCOMPARE(state.builds, 3);
    }

    void aMoveRedrawsAfterItsHandlerAndKeepsUnchangedWidgets()
    {
        toolkit::AppWindow window(myAppDescription());
        InicioState &state = game(window.pages(), 0);
        toolkit::PageFrame &frame = *window.pages().topFrame();
        // A QPointer turns null when its widget is deleted, so a new widget at the same address
        // cannot pass for the old one.
        QPointer<QWidget> body = frame.body();
        QPointer<QAbstractButton> cell = frame.findChild<QAbstractButton *>(QStringLiteral("btn5"));
        // Counted before the move, to be compared once the redraw has settled.
        const qsizetype widgets = QApplication::allWidgets().size();

        state.buttonpressed(QStringLiteral("player1"), QStringLiteral("btn5"));
        QCOMPARE(cell->text(), QString()); // not inside the handler that asked
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The screen shows the new state from the same widgets, and the new description's own
        // widgets are gone.
        QCOMPARE(frame.body(), body.data());
        QCOMPARE(frame.findChild<QAbstractButton *>(QStringLiteral("btn5")), cell.data());
        QCOMPARE(cell->text(), QStringLiteral("X"));
        // btn5 is the centre of the three by three board, with rows and columns counted from 1.
        QCOMPARE(cell->accessibleName(), QStringLiteral("row 2, column 2, X"));
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }

    void aScreenOfAnotherShapeIsSwappedIn()
    {
        // A page whose body gains a child on every build: nothing pairs up, so the body goes.
        class GrowingState : public toolkit::PageState
        {
        public:
            toolkit::FrameContent build(const toolkit::PageContext &) override
            {
                toolkit::Element body{.look = toolkit::StackElement{}};
                // Build number n gives n lines, as the counter goes up only after the loop: one
                // line at height 0 first, then two at 0 and 20.
                for (int i = 0; i <= builds; ++i) {
                    toolkit::Element &line = body.children.emplace_back();
                    line.look = toolkit::TextElement{.text = "line"};
                    line.offset = QPoint(0, 20 * i);
                }
                ++builds;
                return {key, std::move(body), {.look = toolkit::EvenlyElement{}}, {}};
            }
            int builds = 0;
            toolkit::FrameKey key;
        };
        class GrowingPage : public toolkit::StatefulPage
        {
        public:
            std::unique_ptr<toolkit::PageState> createState() const override
            {
                return std::make_unique<GrowingState>();
            }
        };
        toolkit::RouteTable routes;
        routes.emplace(QStringLiteral("grow"), [](const toolkit::PageContext &) {
            return std::make_unique<GrowingPage>();
        });
        toolkit::AppWindow window({QStringLiteral("t"),
                                   QStringLiteral("Arial"),
                                   QLocale::c(),
                                   std::move(routes),
                                   QStringLiteral("grow"),
                                   {}});
        // Watches the first body without owning it, so its deletion can be seen after the redraw.
        QPointer<QWidget> first = window.pages().topFrame()->body();
        window.pages().state(0).requestRedraw();
        QCoreApplication::processEvents();
        QVERIFY(!first);
        // Two labels mean the second build is on screen; the first had one.
        QCOMPARE(window.pages().topFrame()->body()->findChildren<QLabel *>().size(), 2);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
