// SPDX-License-Identifier: MIT
#include "pages/inicio/inicio.h"

#include "toolkit/console.h"
#include "utils/colors.h"

#include <QLabel>

#include <array>
#include <stdexcept>

namespace {

constexpr QStringView marca = u"marca";
constexpr QStringView valor = u"valor";
constexpr QStringView color = u"color";

const QString player1Key = QStringLiteral("player1");
const QString player2Key = QStringLiteral("player2");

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

} // namespace

std::unique_ptr<toolkit::PageState> Inicio::createState() const
{
    return std::make_unique<InicioState>();
}

InicioState::InicioState()
    : turn(player1Key)
    , player1{{marca.toString(), QStringLiteral("X")},
              {color.toString(), MyColors::blue},
              {valor.toString(), 0}}
    , player2{{marca.toString(), QStringLiteral("O")},
              {color.toString(), MyColors::red},
              {valor.toString(), 10}}
    , btn1{{marca.toString(), QString()}, {valor.toString(), 1}}
    , btn2{{marca.toString(), QString()}, {valor.toString(), 2}}
    , btn3{{marca.toString(), QString()}, {valor.toString(), 3}}
    , btn4{{marca.toString(), QString()}, {valor.toString(), 4}}
    , btn5{{marca.toString(), QString()}, {valor.toString(), 5}}
    , btn6{{marca.toString(), QString()}, {valor.toString(), 6}}
    , btn7{{marca.toString(), QString()}, {valor.toString(), 7}}
    , btn8{{marca.toString(), QString()}, {valor.toString(), 8}}
    , btn9{{marca.toString(), QString()}, {valor.toString(), 9}}
{
}

std::array<std::pair<QStringView, toolkit::Record *>, 2> InicioState::playersByKey()
{
    return {{{u"player1", &player1}, {u"player2", &player2}}};
}

std::array<std::pair<QStringView, toolkit::Record *>, 9> InicioState::cellsByKey()
{
    return {{
        {u"btn1", &btn1},
        {u"btn2", &btn2},
        {u"btn3", &btn3},
        {u"btn4", &btn4},
        {u"btn5", &btn5},
        {u"btn6", &btn6},
        {u"btn7", &btn7},
        {u"btn8", &btn8},
        {u"btn9", &btn9},
    }};
}

const toolkit::Record &InicioState::cell(QStringView cellKey) const
{
    return lookUp(const_cast<InicioState *>(this)->cellsByKey(), cellKey, "cell");
}

const toolkit::Record &InicioState::player(QStringView playerKey) const
{
    return lookUp(const_cast<InicioState *>(this)->playersByKey(), playerKey, "player");
}

void InicioState::buttonpressed(const QString &turnKey, const QString &cellKey)
{
    const auto players = playersByKey();
    const auto cells = cellsByKey();
    toolkit::Record &mover = lookUp(players, turnKey, "player");
    toolkit::Record &pressed = lookUp(cells, cellKey, "cell");

    if (pressed.get<QString>(marca).isEmpty())
        pressed.set(valor, mover.get<int>(valor));

    // Every line is examined, with no early exit, before the mark is placed.
    for (const auto &line : lineTable) {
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

    const bool free = pressed.get<QString>(marca).isEmpty();
    if (turnKey == player1Key && free) {
        pressed.set(marca, player1.get<QString>(marca));
        requestRedraw();
        turn = player2Key;
        requestRedraw();
    } else if (turnKey == player2Key && free) {
        pressed.set(marca, player2.get<QString>(marca));
        requestRedraw();
        turn = player1Key;
        requestRedraw();
    }

    toolkit::writeConsoleLine(QString(QStringLiteral("turno es igual a ") + turn));
    toolkit::writeConsoleLine(QString(QStringLiteral(" valor=  ")
                                      + QString::number(pressed.get<int>(valor)) + u' '));
}

toolkit::FrameContent InicioState::build(const toolkit::PageContext &)
{
    // A plain placeholder until the board is drawn.
    auto body = std::make_unique<QLabel>(QStringLiteral("3 en raya"));
    body->setAlignment(Qt::AlignCenter);
    return {frameKey, std::move(body), std::make_unique<QWidget>()};
}
