// SPDX-License-Identifier: MIT
#pragma once

// A plain three-in-a-row judge for tests, independent of the game's value sums: marks is the board
// row by row ("X", "O" or "." for a free cell); the result is the message the game should show.

#include <QString>

inline QString judge(const QString &marks)
{
    static constexpr int lines[8][3]
        = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const QChar player : {u'X', u'O'}) {
        for (const auto &line : lines) {
            if (marks[line[0]] == player && marks[line[1]] == player && marks[line[2]] == player)
                return player == u'X' ? QStringLiteral("PLAYER1 is the winner !!")
                                      : QStringLiteral("PLAYER2 is the winner !!");
        }
    }
    return {};
}
