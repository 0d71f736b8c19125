// SPDX-License-Identifier: MIT
#include "pages/inicio/inicio.h"

#include "toolkit/desktop/console.h"
#include "utils/colors.h"

#include "toolkit/desktop/announce.h"
#include "toolkit/screen/page_frame.h"
#include "toolkit/screen/page_stack.h"
#include "utils/menu.h"

#include <array>
#include <stdexcept>

namespace {

// Keys into the player and cell records. The constructor spells the same two names as literals, so
// a key renamed here must be renamed there too, or the lookups below miss what was stored.
constexpr QStringView marca = u"marca";
constexpr QStringView valor = u"valor";
constexpr int titlePixelSize = 25;

// Functions rather than QString constants, which would each be made before main(); the text is
// static either way, so a call costs no allocation.
QString player1Key()
{
    return QStringLiteral("player1");
}
QString player2Key()
{
    return QStringLiteral("player2");
}

// The eight winning lines, as cell numbers counted from 0 (btn1 is 0), in the order they are
// examined: rows, columns, then the diagonals from the top left and the top right.
constexpr std::array<std::array<int, 3>, 8> lineTable{{
    {0, 1, 2},
    {3, 4, 5},
    {6, 7, 8},
    {0, 3, 6},
    {1, 4, 7},
    {2, 5, 8},
    {0, 4, 8},
    {2, 4, 6},
}};

// Linear search over a small array of key and pointer pairs. The reference returned is to the
// record inside the state, not to the table, so it stays valid after a temporary table is gone. It
// is const or not as the table's pointers are. An unknown key throws std::invalid_argument, with
// what naming the kind of record in the message.
template<typename Table>
auto &lookUp(const Table &table, QStringView key, const char *what)
{
    for (const auto &[entryKey, record] : table) {
        if (entryKey == key)
            return *record;
    }
    throw std::invalid_argument(std::string("no ") + what + " with the key \""
                                + key.toString().toStdString() + "\"");
}

// A cell's place in words. Every rebuild names all nine, so they are written out rather than
// formatted each time.
QString placeOf(int row, int column)
{
    // Built once, on the first call. Row and column each run from 0 to 2: row 1, column 2 gives
    // index 5, "row 2, column 3". An index past 8 makes at() throw.
    static const std::array<QString, 9> places{
        QStringLiteral("row 1, column 1"), QStringLiteral("row 1, column 2"),
        QStringLiteral("row 1, column 3"), QStringLiteral("row 2, column 1"),
        QStringLiteral("row 2, column 2"), QStringLiteral("row 2, column 3"),
        QStringLiteral("row 3, column 1"), QStringLiteral("row 3, column 2"),
        QStringLiteral("row 3, column 3"),
    };
    return places.at(std::size_t(row) * 3 + std::size_t(column));
}

// What a cell holds, in words.
QString markInWords(const QString &mark)
{
    return mark.isEmpty() ? QStringLiteral("empty") : mark;
}

QString newGameHint()
{
    return QStringLiteral("Control+N starts a new game.");
}
QString readBoardHint()
{
    return QStringLiteral("Control+B reads the board.");
}

} // namespace

std::unique_ptr<toolkit::PageState> Inicio::createState() const
{
    return std::make_unique<InicioState>();
}

// Each cell starts with a valor of its own, 1 to 9, and takes the mover's when pressed: 0 for
// player1, 10 for player2. Win detection rests on these numbers. A free cell is never 0, so a line
// adds up to 0 only when player1 holds all three. It is never 10 either, and the nearest miss is
// 10 + 10 + 9 = 29, so 30 means three cells of player2.
InicioState::InicioState()
    : turn(player1Key())
    , player1{{QStringLiteral("marca"), QStringLiteral("X")},
              {QStringLiteral("color"), MyColors::blue},
              {QStringLiteral("valor"), 0}}
    , player2{{QStringLiteral("marca"), QStringLiteral("O")},
              {QStringLiteral("color"), MyColors::red},
              {QStringLiteral("valor"), 10}}
    , btn1{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 1}}
    , btn2{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 2}}
    , btn3{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 3}}
    , btn4{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 4}}
    , btn5{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 5}}
    , btn6{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 6}}
    , btn7{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 7}}
    , btn8{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 8}}
    , btn9{{QStringLiteral("marca"), QString()}, {QStringLiteral("valor"), 9}}
{
}

// Written once for the const and the non-const overloads: Self carries the constness, so the
// pointers come out as Record or const Record. They point into the state itself and are good only
// as long as it lives.
template<typename Self>
auto InicioState::playersOf(Self &self)
{
    using RecordPointer = decltype(&self.player1);
    return std::array<std::pair<QStringView, RecordPointer>, 2>{
        {{u"player1", &self.player1}, {u"player2", &self.player2}}};
}

template<typename Self>
auto InicioState::cellsOf(Self &self)
{
    using RecordPointer = decltype(&self.btn1);
    // The order matters as much as the keys: lineTable, boardColumn() and boardReadout() all index
    // this array by position, as row * 3 + column. The key views refer to literals, so they
    // outlive the array.
    return std::array<std::pair<QStringView, RecordPointer>, 9>{{
        {u"btn1", &self.btn1},
        {u"btn2", &self.btn2},
        {u"btn3", &self.btn3},
        {u"btn4", &self.btn4},
        {u"btn5", &self.btn5},
        {u"btn6", &self.btn6},
        {u"btn7", &self.btn7},
        {u"btn8", &self.btn8},
        {u"btn9", &self.btn9},
    }};
}

std::array<std::pair<QStringView, toolkit::Record *>, 2> InicioState::playersByKey()
{
    return playersOf(*this);
}

std::array<std::pair<QStringView, toolkit::Record *>, 9> InicioState::cellsByKey()
{
    return cellsOf(*this);
}

std::array<std::pair<QStringView, const toolkit::Record *>, 2> InicioState::playersByKey() const
{
    return playersOf(*this);
}

std::array<std::pair<QStringView, const toolkit::Record *>, 9> InicioState::cellsByKey() const
{
    return cellsOf(*this);
}

const toolkit::Record &InicioState::cell(QStringView cellKey) const
{
    return lookUp(cellsByKey(), cellKey, "cell");
}

const toolkit::Record &InicioState::player(QStringView playerKey) const
{
    return lookUp(playersByKey(), playerKey, "player");
}

// Plays one move: gives the cell the mover's number, looks for a finished line, then places the
// mark and passes the turn. A taken cell changes neither its number, its mark nor the turn. It
// does not ask whether the game is over; pressCell() does that first. An unknown key throws before
// anything is changed.
void InicioState::buttonpressed(const QString &turnKey, const QString &cellKey)
{
    const auto players = playersByKey();
    const auto cells = cellsByKey();
    toolkit::Record &mover = lookUp(players, turnKey, "player");
    toolkit::Record &pressed = lookUp(cells, cellKey, "cell");

    // The mark, not the number, tells whether a cell is free. Without this test, player1 pressing
    // a cell of player2 would turn its 10 into 0 and could complete a line with it.
    if (pressed.get<QString>(marca).isEmpty())
        pressed.set(valor, mover.get<int>(valor));

    // Every line is examined, with no early exit, before the mark is placed.
    for (const auto &line : lineTable) {
        // The pressed cell already counts here with its new number. On a fresh board the top row
        // is 1 + 2 + 3 = 6; after player1 takes btn1 it is 0 + 2 + 3 = 5, and with btn2 and btn3
        // as well it reaches 0.
        int sum = 0;
        for (const int cellIndex : line)
            sum += cells[cellIndex].second->get<int>(valor);
        if (sum == 0) {
            winnerText = QStringLiteral("PLAYER1 is the winner !!");
            requestRedraw();
        }
        if (sum == 30) {
            winnerText = QStringLiteral("PLAYER2 is the winner !!");
            requestRedraw();
        }
    }

    // Still the answer from before the move, since the mark has not been written yet; number and
    // mark are therefore set together or not at all.
    const bool free = pressed.get<QString>(marca).isEmpty();
    // The two branches must stay exclusive. pressCell() passes turn itself as turnKey, so after
    // the assignment to turn below, turnKey may already name the other player, and a separate
    // second test would then overwrite the new mark.
    if (turnKey == player1Key() && free) {
        pressed.set(marca, player1.get<QString>(marca));
        requestRedraw();
        turn = player2Key();
        requestRedraw();
    } else if (turnKey == player2Key() && free) {
        pressed.set(marca, player2.get<QString>(marca));
        requestRedraw();
        turn = player1Key();
        requestRedraw();
    }

    // Written after the turn has passed: a real move logs the next player's key, a press on a
    // taken cell the same player's again. The number that follows is the cell's current one, 0 or
    // 10.
    toolkit::writeConsoleLine(QString(QStringLiteral("turno es igual a ") + turn));
    toolkit::writeConsoleLine(
        QString(QStringLiteral(" valor=  ") + QString::number(pressed.get<int>(valor)) + u' '));
}

// Describes the whole page afresh from the current state. The new-game shortcut keeps a copy of
// context, because it runs long after this call has returned and the reference with it.
toolkit::FrameContent InicioState::build(const toolkit::PageContext &context)
{
    // Must come first: circlehome(), texthome(), icono(), boardColumn() and resultText() all take
    // their colours or buttons from widgets.
    widgets = Widgets(Palette::of(context.appearance));
    const Palette &palette = widgets.palette();
    toolkit::Element body{.look = toolkit::StackElement{palette.paper},
                          .name = QStringLiteral("inicioBody")};
    body.children.push_back(circlehome());
    body.children.back().offset = QPoint(-80, -80);
    body.children.push_back(texthome());
    body.children.back().offset = QPoint(10, 30);
    // The icon has to follow the title directly, because keepsBelowPrevious refers to the child
    // pushed just before it.
    body.children.push_back(icono());
    body.children.back().offset = QPoint(10, 80);
    // The title grows with the player's text size; the icon stays under it.
    body.children.back().keepsBelowPrevious = true;
    body.children.push_back(boardColumn());
    body.children.back().centred = true;

    // The usual "new game" shortcut does what the side menu's entry does. Control+B reads the
    // board out: none of Orca, NVDA and Narrator takes it for itself while the program has focus.
    std::vector<toolkit::Shortcut> shortcuts{
        {QKeySequence(Qt::CTRL | Qt::Key_N),
         [context] { toolkit::openRoute(context, QStringLiteral("inicio")); }},
        {QKeySequence(Qt::CTRL | Qt::Key_B), [this] { say(boardReadout()); }},
    };
    // The fields are filled by position, so their order must match the declaration of
    // FrameContent.
    return {frameKey,
            std::move(body),
            Menu::getDrawer(context),
            std::move(shortcuts),
            QStringLiteral("btn1"),
            QStringLiteral("New game. ") + readBoardHint(),
            {palette.panel, palette.panelEdge, palette.scrim},
            {palette.toolTip, palette.toolTipText}};
}

bool InicioState::boardIsFull() const
{
    for (const auto &[key, record] : cellsByKey()) {
        if (record->get<QString>(marca).isEmpty())
            return false;
    }
    return true;
}

// The winner is asked for before the full board, since the ninth move can also complete a line and
// must then be told as a win. Otherwise it names the mark of the player whose turn it is now, as
// in "O to play."
QString InicioState::status() const
{
    if (!winnerText.isEmpty())
        return winnerText + u' ' + newGameHint();
    if (boardIsFull())
        return QStringLiteral("The board is full. ") + newGameHint();
    return player(turn).get<QString>(marca) + QStringLiteral(" to play.");
}

// Gives, for example, "Row 1: X, empty, O. Row 2: ..." and ends with status(). Each row closes
// with a full stop and a space, so the status can be appended as it is.
QString InicioState::boardReadout() const
{
    const auto cells = cellsByKey();
    QString readout;
    for (int row = 0; row < 3; ++row) {
        readout += QStringLiteral("Row %1: ").arg(row + 1);
        for (int column = 0; column < 3; ++column) {
            readout += markInWords(cells[row * 3 + column].second->get<QString>(marca));
            readout += column < 2 ? QStringLiteral(", ") : QStringLiteral(". ");
        }
    }
    return readout + status();
}

void InicioState::say(const QString &line) const
{
    // The frame is looked up at each call rather than kept; when there is none, the line is
    // dropped.
    if (toolkit::PageFrame *frame = frameKey.currentFrame())
        toolkit::announce(frame, line);
}

// What a cell's button runs: wraps buttonpressed() with the end-of-game check and the spoken
// result.
void InicioState::pressCell(const QString &cellKey, int row, int column)
{
    // Once there is a winner the board takes presses but nothing comes of them.
    if (!winnerText.isEmpty()) {
        say(QStringLiteral("The game is over. ") + status());
        return;
    }
    // The mover's mark and whether the cell was free are read before buttonpressed(), which
    // changes both. Read afterwards, X's move would be announced as O's, and on a cell already
    // taken. status() is wanted after the move: "X in row 1, column 1. O to play."
    const QString mover = player(turn).get<QString>(marca);
    const bool free = cell(cellKey).get<QString>(marca).isEmpty();
    buttonpressed(turn, cellKey);
    const QString place = placeOf(row, column);
    if (!free)
        say(place.at(0).toUpper() + place.mid(1) + QStringLiteral(" is taken. ") + status());
    else
        say(mover + QStringLiteral(" in ") + place + QStringLiteral(". ") + status());
}

toolkit::Element InicioState::circlehome() const
{
    return {.look = toolkit::ShapeElement{QSize(290, 240), 100, widgets.palette().shape},
            .name = QStringLiteral("circlehome")};
}

toolkit::Element InicioState::texthome() const
{
    toolkit::TextElement title;
    title.text = QStringLiteral("3 en raya");
    title.pixelSize = titlePixelSize;
    title.color = widgets.palette().ink;
    return {.look = std::move(title), .name = QStringLiteral("texthome")};
}

toolkit::Element InicioState::icono() const
{
    // The handler copies the key instead of capturing this, and asks for the frame only when the
    // icon is pressed; without a frame, nothing happens.
    const toolkit::FrameKey key = frameKey;
    const auto openMenu = [key] {
        if (toolkit::PageFrame *frame = key.currentFrame()) {
            toolkit::announce(frame, QStringLiteral("Menu opened."));
            frame->openSideMenu();
        }
    };
    const Palette &palette = widgets.palette();
    toolkit::MenuIconElement look{52, palette.ink, openMenu};
    // The highlight colours are set only for a flat palette; otherwise the element keeps its
    // defaults.
    if (palette.flat) {
        look.highlight = palette.highlight;
        look.highlightedColor = palette.highlightedText;
    }
    return {.look = std::move(look),
            .name = QStringLiteral("icono"),
            .accessibleName = QStringLiteral("Open menu"),
            .toolTip = QStringLiteral("Menu")};
}

toolkit::Element InicioState::boardColumn()
{
    toolkit::Element column{.look = toolkit::ColumnElement{.arrowKeysAcrossRows = true},
                            .name = QStringLiteral("boardColumn")};
    // Whose turn it is, or how the game ended, for a screen reader to find when asked. The board
    // holds it rather than each cell: a cell's description changing under focus would be spoken on
    // top of the move's own announcement, and nine of them would be told of every move.
    column.accessibleDescription = status();
    // bench/xprobe.cpp aims its clicks at cells of 100 x 100 that start 240 below the window's
    // top, and bench/floor_window.h copies that layout, so a change here has to be made there as
    // well.
    column.children.push_back({.look = toolkit::GapElement{240}});
    const auto cells = cellsByKey();
    for (int row = 0; row < 3; ++row) {
        toolkit::Element cellRow{.look = toolkit::RowElement{}};
        for (int col = 0; col < 3; ++col)
            cellRow.children.push_back(cellButton(cells[row * 3 + col].first, row, col));
        column.children.push_back(std::move(cellRow));
    }
    column.children.push_back(resultText());
    return column;
}

// Makes one board button from the cell's current mark. The handler holds this, so the state must
// outlive the button, and it looks up the turn when pressed, not when built.
toolkit::Element InicioState::cellButton(QStringView cellKey, int row, int column)
{
    const QString &mark = cell(cellKey).get<QString>(marca);
    const QString key = cellKey.toString();
    toolkit::Record parameters{
        {toolkit::buttonLabelKey.toString(), mark},
        {toolkit::buttonHandlerKey.toString(),
         toolkit::Handler([this, key, row, column] { pressCell(key, row, column); })},
    };
    toolkit::Element button = widgets.btnRaya(std::move(parameters));
    // The benchmarks find the cells by these object names, "btn1" to "btn9".
    button.name = key;
    button.accessibleName = placeOf(row, column) + QStringLiteral(", ") + markInWords(mark);
    return button;
}

toolkit::Element InicioState::resultText() const
{
    static const QString blanks(10, u' ');
    toolkit::TextElement text;
    // While nobody has won, this is two lines of blanks. The room reserved below uses player1's
    // message, which differs from player2's in one digit only, so it serves for both.
    text.text = blanks + winnerText + u'\n' + blanks;
    text.pixelSize = 35;
    text.color = widgets.palette().ink;
    text.alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Room for a message from the start, so the board does not shift when one appears.
    text.roomFor = blanks + QStringLiteral("PLAYER1 is the winner !!") + u'\n' + blanks;
    // A screen reader hears the message, not the blanks.
    return {.look = std::move(text),
            .name = QStringLiteral("resultText"),
            .accessibleName = winnerText};
}
