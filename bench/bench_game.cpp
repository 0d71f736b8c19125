// SPDX-License-Identifier: MIT
// In-process timings: the move rules alone, one press through a real cell widget (press, rebuild,
// layout, paint), and one new game with a short and a long page stack.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_game --benchmark_repetitions=5

#include "my_app.h"
#include "pages/inicio/inicio.h"
#include "toolkit/desktop/console.h"
#include "toolkit/screen/app_window.h"
#include "toolkit/screen/page_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <ostream>

namespace {

const std::array<QString, 9> cellKeys = [] {
    std::array<QString, 9> keys;
    for (int n = 1; n <= 9; ++n)
        keys[n - 1] = QStringLiteral("btn%1").arg(n);
    return keys;
}();

// A game that fills the board without a winner, so every press is a real move.
constexpr std::array<int, 9> drawnGame{1, 2, 3, 5, 4, 6, 8, 7, 9};

std::ostream &nullStream()
{
    static std::ostream discard(nullptr);
    return discard;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_buttonpressed_move(benchmark::State &state)
{
    toolkit::ConsoleRedirect quiet(nullStream());
    std::optional<InicioState> game;
    std::size_t move = drawnGame.size();
    for (auto _ : state) {
        if (move == drawnGame.size()) {
            state.PauseTiming();
            game.emplace();
            move = 0;
            state.ResumeTiming();
        }
        game->buttonpressed(game->currentTurn(), cellKeys[drawnGame[move++] - 1]);
    }
}
BENCHMARK(BM_buttonpressed_move);

void BM_buttonpressed_takenCell(benchmark::State &state)
{
    toolkit::ConsoleRedirect quiet(nullStream());
    InicioState game;
    game.buttonpressed(game.currentTurn(), cellKeys[4]);
    for (auto _ : state)
        game.buttonpressed(game.currentTurn(), cellKeys[4]);
}
BENCHMARK(BM_buttonpressed_takenCell);

struct ShownGame
{
    ShownGame()
        : window(MyAppState().build({}))
    {
        window.resize(600, 700);
        window.show();
        settle();
    }
    toolkit::PageFrame &frame() { return *window.pages().topFrame(); }
    toolkit::AppWindow window;
};

// Press (mouse press and release through the window), rebuild, layout, paint into an image.
void BM_pressThroughCell(benchmark::State &state)
{
    toolkit::ConsoleRedirect quiet(nullStream());
    ShownGame shown;
    QImage image(shown.window.size() * shown.window.devicePixelRatio(),
                 QImage::Format_ARGB32_Premultiplied);
    std::size_t move = 0;
    for (auto _ : state) {
        if (move == drawnGame.size()) {
            state.PauseTiming();
            toolkit::openRoute({&shown.window.pages(), shown.window.pages().size() - 1},
                               QStringLiteral("inicio"));
            settle();
            move = 0;
            state.ResumeTiming();
        }
        QWidget *cell = shown.frame().findChild<QWidget *>(cellKeys[drawnGame[move++] - 1]);
        QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          cell->mapTo(&shown.window, cell->rect().center()));
        settle();
        shown.window.render(&image);
    }
}
BENCHMARK(BM_pressThroughCell)->Unit(benchmark::kMicrosecond);

// A new game from the side menu's entry, with range(0) pages already on the stack.
void BM_newGame(benchmark::State &state)
{
    toolkit::ConsoleRedirect quiet(nullStream());
    ShownGame shown;
    toolkit::PageStack &pages = shown.window.pages();
    while (pages.size() < std::size_t(state.range(0))) {
        toolkit::openRoute({&pages, pages.size() - 1}, QStringLiteral("inicio"));
        settle();
    }
    QImage image(shown.window.size() * shown.window.devicePixelRatio(),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        shown.frame().openSideMenu();
        shown.frame().findChild<QAbstractButton *>(QStringLiteral("buttonMenu"))->click();
        settle();
        shown.window.render(&image);
    }
}
BENCHMARK(BM_newGame)->Arg(1)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform warns on every layout change that it cannot pass size hints to a
    // window system; writing that warning would be timed along with the press.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("propagateSizeHints")))
                previous(type, context, message);
        });
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
