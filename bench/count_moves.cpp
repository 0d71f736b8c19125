// SPDX-License-Identifier: MIT
// Counts what one move costs, in figures that a busy machine does not move: under callgrind, the
// instructions spent in the moves alone (collection is switched on only around them); and in any
// run, the QObjects and QWidgets created and the accessibility events sent per move.
// bench/callgrind.sh runs it.
//
//   valgrind --tool=callgrind --collect-atstart=no count_moves game|floor MOVES [STEP]
//
// "game" plays the game's window, "floor" the Qt floor's; each move is a mouse press and release
// on an empty cell through the window, the events it causes (drawn games one after the other, a
// new game between them not counted). STEP "render" adds a render of the whole window into an
// image. With "resize", each step is a resize of the window instead, to the next of a few sizes,
// its layout and its paint; "resize2" does so with the player's text size at 2 (the floor has
// none), and "resize-drag" a pixel larger each step, as when the player drags the window's edge.
// The first step is not counted. Prints one line: steps, then objects and widgets made and
// accessibility events sent per counted step.

#include "floor_window.h"
#include "my_app.h"
#include "toolkit/desktop/appearance.h"
#include "toolkit/desktop/console.h"
#include "toolkit/screen/app_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <ostream>

// Qt calls the hook stored in this table for every QObject made (slot 3, "AddQObject").
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

long objectsMade = 0;
long widgetsMade = 0;
bool countingEvents = false;
long accessibilityEvents = 0;

void countObject(QObject *object)
{
    ++objectsMade;
    if (object->isWidgetType())
        ++widgetsMade;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new game: the game's own shortcut, and on the floor, its nine buttons emptied.
void clearBoard(QWidget &window, bool game)
{
    if (game) {
        QTest::keyClick(window.windowHandle(), Qt::Key_N, Qt::ControlModifier);
    } else {
        for (int cell = 1; cell <= 9; ++cell)
            window.findChild<QAbstractButton *>(QStringLiteral("btn%1").arg(cell))->setText({});
    }
    // The new page is built and shown over a few turns of the event loop; none of it may fall
    // into the next move.
    QTest::qWait(50);
    settle();
}

bool boardIsEmpty(const QWidget &window)
{
    for (int cell = 1; cell <= 9; ++cell) {
        const auto *button = window.findChild<QAbstractButton *>(QStringLiteral("btn%1").arg(cell));
        if (!button || !button->text().isEmpty())
            return false;
    }
    return true;
}

// The player's text size, fixed: what the system would tell.
class FixedTextSize : public toolkit::AppearanceSource
{
public:
    explicit FixedTextSize(qreal textScale) { m_appearance.textScale = textScale; }
    toolkit::Appearance current() const override { return m_appearance; }

private:
    toolkit::Appearance m_appearance;
};

} // namespace

// Every accessibility event a widget sends is handed to this function. The program's own
// definition comes before Qt's for every library that calls it: it counts the event and hands it
// on to Qt's. (Qt's update handler is called only while an assistive technology listens, and
// callgrind's call counts are not those of the moves alone.)
void QAccessible::updateAccessibility(QAccessibleEvent *event)
{
    if (countingEvents)
        ++accessibilityEvents;
    using Update = void (*)(QAccessibleEvent *);
    static const auto qtsOwn = reinterpret_cast<Update>(
        dlsym(RTLD_NEXT, "_ZN11QAccessible19updateAccessibilityEP16QAccessibleEvent"));
    qtsOwn(event);
}

namespace {

class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: %s game|floor MOVES [render|resize|resize2|resize-drag]\n",
                     argv[0]);
        return 2;
    }
    const bool game = std::strcmp(argv[1], "game") == 0;
    const int moves = std::atoi(argv[2]);
    if (moves < 2) {
        std::fprintf(stderr, "at least two moves: the first is a warm-up\n");
        return 2;
    }
    const bool render = argc > 3 && std::strcmp(argv[3], "render") == 0;
    const bool resize = argc > 3 && std::strncmp(argv[3], "resize", 6) == 0;
    // "resize-drag": a pixel wider and higher each step, as a window edge dragged by the player.
    const bool drag = argc > 3 && std::strcmp(argv[3], "resize-drag") == 0;
    // "resize2": the same steps with the player's text size at 2.
    const qreal textScale = argc > 3 && std::strcmp(argv[3], "resize2") == 0 ? 2 : 1;
    // Larger and smaller than the natural size, and the natural size again.
    static const QSize sizes[] = {{600, 720}, {900, 1000}, {400, 480}, {552, 669}};
    QApplication application(argc, argv);

    NullBuffer nothing;
    std::ostream quiet(&nothing);
    toolkit::ConsoleRedirect console(quiet);
    FixedTextSize textSize(textScale);
    std::unique_ptr<QWidget> window;
    if (game)
        window = std::make_unique<toolkit::AppWindow>(MyAppState().build({}), &textSize);
    else
        window = makeFloorWindow();
    window->resize(552, 669);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    settle();
    QImage image(window->size() * window->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);

    // Drawn games, so that every move is a real one: X 5, O 1, X 9, O 3, X 2, O 8, X 4, O 6, X 7.
    static const int drawnGame[] = {5, 1, 9, 3, 2, 8, 4, 6, 7};
    for (int move = 0; move < moves; ++move) {
        // A full board takes a new game, which is not a move: it is neither counted nor watched.
        if (!resize && move > 0 && move % 9 == 0) {
            qtHookData[3] = 0;
            countingEvents = false;
            clearBoard(*window, game);
            if (!boardIsEmpty(*window)) {
                std::fprintf(stderr, "the board is not empty after a new game\n");
                return 1;
            }
        }
        // The first move is a warm-up: what is made once, on first use, is not a move's cost.
        if (move >= 1) {
            qtHookData[3] = reinterpret_cast<quintptr>(&countObject);
            countingEvents = true;
        }
        QWidget *cell
            = window->findChild<QWidget *>(QStringLiteral("btn%1").arg(drawnGame[move % 9]));
        const QPoint centre = cell->mapTo(window.get(), cell->rect().center());
        if (move > 0)
            CALLGRIND_TOGGLE_COLLECT;
        if (resize) {
            window->resize(drag ? QSize(552, 669) + QSize(move + 1, move + 1) : sizes[move % 4]);
            // The paint is part of the step.
            settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        } else {
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
            settle();
        }
        if (render)
            window->render(&image);
        if (move > 0)
            CALLGRIND_TOGGLE_COLLECT;
    }
    qtHookData[3] = 0;
    countingEvents = false;
    if (auto *first = window->findChild<QAbstractButton *>(QStringLiteral("btn5"));
        !resize && (!first || first->text().isEmpty())) {
        std::fprintf(stderr, "the presses did not reach the cells\n");
        return 1;
    }
    const double counted = moves - 1;
    std::printf("moves %d objects/move %.2f widgets/move %.2f a11y/move %.2f\n", moves,
                objectsMade / counted, widgetsMade / counted, accessibilityEvents / counted);
    return 0;
}
