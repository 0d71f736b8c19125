// SPDX-License-Identifier: MIT
#pragma once

#include "pages/inicio/inicio_controller.h"
#include "toolkit/description/record.h"
#include "toolkit/screen/page.h"
#include "utils/widgets.h"

#include <QString>

#include <array>
#include <utility>

// The game page: each instance on the page stack plays a game of its own.
class Inicio : public toolkit::StatefulPage
{
public:
    std::unique_ptr<toolkit::PageState> createState() const override;
};

// One game: two players, nine cells, whose turn it is and the winner message.
//
// Players and cells are records: "marca" is the mark ("X", "O", or "" for a free cell) and
// "valor" the value. A player's value (0 for X, 10 for O) is what a cell takes when the player
// marks it; a free cell carries its own number 1 to 9. So a line sums to 0 exactly when X holds
// all three cells and to 30 exactly when O does.
class InicioState : public toolkit::PageState
{
public:
    InicioState();

    // The game screen: a decorative shape, the title, the menu icon that opens the side menu, and
    // the board column (a gap, three rows of three cells, the winner message), each over the last.
    toolkit::FrameContent build(const toolkit::PageContext &context) override;

    // The elements of the screen, in the colours of the last build; they show nothing of the
    // game.
    toolkit::Element circlehome() const;
    toolkit::Element texthome() const;
    // Opens this page's side menu when pressed, if the page is shown.
    toolkit::Element icono() const;

    // Handles a press by the player turnKey ("player1" or "player2") on the cell cellKey ("btn1"
    // to "btn9"): a free cell takes the player's value, every line is checked for a winner, then
    // the mark is placed and the turn passes (a winning move passes it too). A taken cell changes
    // nothing. Either way two console lines follow: the turn, then the cell's value.
    // Throws std::invalid_argument for any other key.
    void buttonpressed(const QString &turnKey, const QString &cellKey);

    // The whole board row by row, then whose turn it is or how the game ended, as Control+B
    // announces it: "Row 1: X, empty, O. Row 2: ... X to play."
    QString boardReadout() const;

    const QString &currentTurn() const { return turn; }
    const QString &winnerMessage() const { return winnerText; }
    // Throws std::invalid_argument for a key other than "btn1" to "btn9".
    const toolkit::Record &cell(QStringView cellKey) const;
    // Throws std::invalid_argument for a key other than "player1" or "player2".
    const toolkit::Record &player(QStringView playerKey) const;
    const toolkit::FrameKey &pageFrameKey() const { return frameKey; }

private:
    // Lookup tables over the state's own records: a change made through them changes the state.
    std::array<std::pair<QStringView, toolkit::Record *>, 2> playersByKey();
    std::array<std::pair<QStringView, toolkit::Record *>, 9> cellsByKey();
    // The same tables for reading, which a const state can hand out without giving up its records.
    std::array<std::pair<QStringView, const toolkit::Record *>, 2> playersByKey() const;
    std::array<std::pair<QStringView, const toolkit::Record *>, 9> cellsByKey() const;
    // Both kinds of table from one list of keys, each record as const as the state it comes from.
    template<typename Self>
    static auto playersOf(Self &self);
    template<typename Self>
    static auto cellsOf(Self &self);

    // A press on a cell of the board: plays it while the game runs, and says what came of it.
    void pressCell(const QString &cellKey, int row, int column);
    bool boardIsFull() const;
    // Whose turn it is, or how the game ended, in words.
    QString status() const;
    // Has the screen reader say line, if the page is shown.
    void say(const QString &line) const;

    // The cells and the winner message; its accessible description is the game's status().
    toolkit::Element boardColumn();
    toolkit::Element cellButton(QStringView cellKey, int row, int column);
    toolkit::Element resultText() const;

    toolkit::FrameKey frameKey;
    // Owned for as long as the game lives, though nothing asks it anything yet.
    [[maybe_unused]] InicioController controller;
    // The button factory in the colours of the appearance last built in.
    Widgets widgets;
    QString turn;
    toolkit::Record player1;
    toolkit::Record player2;
    toolkit::Record btn1;
    toolkit::Record btn2;
    toolkit::Record btn3;
    toolkit::Record btn4;
    toolkit::Record btn5;
    toolkit::Record btn6;
    toolkit::Record btn7;
    toolkit::Record btn8;
    toolkit::Record btn9;
    QString winnerText;
};
