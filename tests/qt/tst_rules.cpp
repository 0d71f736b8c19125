// SPDX-License-Identifier: MIT
#include "board_judge.h"
#include "pages/inicio/inicio.h"
#include "toolkit/desktop/console.h"
#include "utils/colors.h"

#include <QTest>

#include <array>
#include <sstream>

namespace {

// "btn1" to "btn9", made once: the exhaustive check asks for them millions of times.
const QString &cellKey(int number)
{
    // Slot 0 stays an empty string so that a cell's number is its index. The array lives as long
    // as the program, so the returned reference stays good.
    static const std::array<QString, 10> keys = [] {
        std::array<QString, 10> made;
        for (int n = 1; n <= 9; ++n)
            made[n] = QStringLiteral("btn%1").arg(n);
        return made;
    }();
    // at() throws for a number above 9 instead of reading past the array.
    return keys.at(number);
}

// Presses the cells named in moves ("1 4 2"), each by the player whose turn it is.
void play(InicioState &state, const QString &moves)
{
    // The turn is asked again before each press, so the state itself decides who moves; after a
    // press that changes nothing, the same player presses next.
    for (const QString &move : moves.split(u' ', Qt::SkipEmptyParts))
        state.buttonpressed(state.currentTurn(), cellKey(move.toInt()));
}

// The board as nine characters, row by row: "X", "O" or "." for a free cell.
QString board(const InicioState &state)
{
    QString marks(9, u'.');
    for (int number = 1; number <= 9; ++number) {
        const QString &mark = state.cell(cellKey(number)).get<QString>(u"marca");
        // A free cell's mark is empty and has no first character to take.
        if (!mark.isEmpty())
            marks[number - 1] = mark.front();
    }
    return marks;
}

// What every cell's value must be for its mark: X's 0, O's 10, or a free cell's own number.
QString valuesDisagreeingWithMarks(const InicioState &state)
{
    // Collects the keys of the cells that disagree, so a failed comparison with the empty string
    // shows which they are.
    QString wrong;
    for (int number = 1; number <= 9; ++number) {
        const toolkit::Record &cell = state.cell(cellKey(number));
        const QString &mark = cell.get<QString>(u"marca");
        // A free btn5 must hold 5, and after a press by X it must hold 0, by O 10.
        const int expected = mark == u"X" ? 0 : mark == u"O" ? 10 : number;
        if (cell.get<int>(u"valor") != expected)
            wrong += cellKey(number) + u' ';
    }
    return wrong;
}

} // namespace

// Tests the game rules in InicioState by pressing cells through buttonpressed() and reading back
// marks, values, turn, winner and console output. Fixed move sequences cover the single rules, and
// a walk through every possible game compares the state with judge(), a separate reckoning of the
// winner. The console is redirected for each test, so the printed lines can be compared and do not
// mix with the test's own output.
class TestRules : public QObject
{
    Q_OBJECT

private:
    std::ostringstream m_console;
    // Optional, so that init() can start a redirect and cleanup() end it. It is declared after the
    // stream it writes to and so is destroyed before it.
    std::optional<toolkit::ConsoleRedirect> m_redirect;
    qint64 m_gamesChecked = 0;
    // Empty as long as all games agree. The walk also reads it as its signal to stop.
    QString m_firstMismatch;

    void checkGame(const std::vector<int> &moves);
    void everyGameFrom(QString &marks, std::vector<int> &moves);

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so the text of an earlier
    // row is cleared before the new redirect starts.
    void init()
    {
        m_console.str({});
        m_redirect.emplace(m_console);
    }
    void cleanup() { m_redirect.reset(); }

    void newGameHasInitialValues()
    {
        const InicioState state;
        QCOMPARE(state.currentTurn(), QStringLiteral("player1"));
        QCOMPARE(state.winnerMessage(), QString());
        QCOMPARE(board(state), QStringLiteral("........."));
        // On an empty board this means that the cells hold their own numbers, 1 to 9.
        QCOMPARE(valuesDisagreeingWithMarks(state), QString());

        QCOMPARE(state.player(u"player1").get<QString>(u"marca"), QStringLiteral("X"));
        QCOMPARE(state.player(u"player1").get<int>(u"valor"), 0);
        QVERIFY(state.player(u"player1").get<toolkit::ArgbColor>(u"color") == MyColors::blue);
        QCOMPARE(state.player(u"player2").get<QString>(u"marca"), QStringLiteral("O"));
        QCOMPARE(state.player(u"player2").get<int>(u"valor"), 10);
        QVERIFY(state.player(u"player2").get<toolkit::ArgbColor>(u"color") == MyColors::red);
        // The exact numbers are fixed as well, since the comparisons above would still pass if a
        // constant in MyColors changed.
        QCOMPARE(MyColors::blue.argb, 0xAC2004F6u);
        QCOMPARE(MyColors::red.argb, 0xFFF60C04u);
    }

    void moveSequences_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("winner");

        // A null string compares equal to an empty one, so this stands for a game without a
        // winner.
        const QString none;
        const QString xWins = QStringLiteral("PLAYER1 is the winner !!");
        const QString oWins = QStringLiteral("PLAYER2 is the winner !!");
        QTest::newRow("first move places X") << "5"
                                             << "....X...."
                                             << "player2" << none;
        QTest::newRow("X presses its own cell") << "5 5"
                                                << "....X...."
                                                << "player2" << none;
        // X takes 5, O takes 1, then X presses 1: the mark stays O and the turn stays with
        // player1.
        QTest::newRow("X presses O's cell") << "5 1 1"
                                            << "O...X...."
                                            << "player1" << none;
        QTest::newRow("O presses X's cell") << "5 5"
                                            << "....X...."
                                            << "player2" << none;
        // X holds 1, 2 and 3. The winning press hands the turn on like any other, so player2 is
        // next although the game is won.
        QTest::newRow("top row for X, turn still passes") << "1 4 2 5 3"
                                                          << "XXXOO...."
                                                          << "player2" << xWins;
        QTest::newRow("middle row for O") << "1 4 2 5 9 6"
                                          << "XX.OOO..X"
                                          << "player1" << oWins;
        QTest::newRow("middle column for O") << "1 2 3 5 4 8"
                                             << "XOXXO..O."
                                             << "player1" << oWins;
        // X's last press on 5 completes 4-5-6 and 1-5-9 together; the winner is still announced
        // once.
        QTest::newRow("ninth move completes a row and a diagonal") << "4 2 6 3 1 7 9 8 5"
                                                                   << "XOOXXXOOX"
                                                                   << "player2" << xWins;
        // Nine presses are an odd number, so the turn ends with player2, and the empty winner
        // message is all that marks a draw.
        QTest::newRow("ninth move completes nothing") << "1 2 3 5 4 6 8 7 9"
                                                      << "XOXXOOOXX"
                                                      << "player2" << none;
        // The tenth press is player2's, on a cell X holds: board, turn and winner stay as the
        // ninth press left them.
        QTest::newRow("full board, further press changes nothing") << "1 2 3 5 4 6 8 7 9 5"
                                                                   << "XOXXOOOXX"
                                                                   << "player2" << none;
    }

    void moveSequences()
    {
        QFETCH(QString, moves);
        QFETCH(QString, marks);
        QFETCH(QString, turn);
        QFETCH(QString, winner);

        InicioState state;
        play(state, moves);
        QCOMPARE(board(state), marks);
        // Marks and values are stored separately in each cell, so the values need their own check
        // beside the board.
        QCOMPARE(valuesDisagreeingWithMarks(state), QString());
        QCOMPARE(state.currentTurn(), turn);
        QCOMPARE(state.winnerMessage(), winner);
    }

    void consoleLinesAreByteExact_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QByteArray>("lastTwoLines");
        // The turn line names the player who moves next, and the value line gives the cell's value
        // after the press. The spaces are part of what is compared.
        QTest::newRow("X takes btn5")
            << "5" << QByteArray("turno es igual a player2\n valor=  0 \n");
        QTest::newRow("O takes btn1")
            << "5 1" << QByteArray("turno es igual a player1\n valor=  10 \n");
        // A press that changes nothing still prints both lines: the turn stays with player2 and
        // the value is X's 0.
        QTest::newRow("O presses X's cell")
            << "5 5" << QByteArray("turno es igual a player2\n valor=  0 \n");
        QTest::newRow("X presses O's cell")
            << "5 1 1" << QByteArray("turno es igual a player1\n valor=  10 \n");
    }

    void consoleLinesAreByteExact()
    {
        QFETCH(QString, moves);
        QFETCH(QByteArray, lastTwoLines);

        InicioState state;
        play(state, moves);
        const QByteArray written = QByteArray::fromStdString(m_console.str());
        // Two lines for each press, whether or not it took the cell: "5 1 1" must give six.
        QCOMPARE(written.count('\n'), 2 * moves.split(u' ').size());
        QVERIFY2(written.endsWith(lastTwoLines), written.constData());
    }

    void unknownKeysAreRejected_data()
    {
        QTest::addColumn<QString>("turnKey");
        QTest::addColumn<QString>("cellKey");
        QTest::addColumn<QString>("message");
        QTest::newRow("cell") << "player1"
                              << "btn10"
                              << R"(no cell with the key "btn10")";
        QTest::newRow("player") << "player3"
                                << "btn1"
                                << R"(no player with the key "player3")";
    }

    void unknownKeysAreRejected()
    {
        QFETCH(QString, turnKey);
        // This local name hides the cellKey() function inside the test, so the key goes to
        // buttonpressed() just as the row gives it.
        QFETCH(QString, cellKey);
        QFETCH(QString, message);
        InicioState state;
        try {
            state.buttonpressed(turnKey, cellKey);
            QFAIL("the press was not rejected");
        } catch (const std::invalid_argument &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        // The keys must be refused before anything happens: no mark placed and no line printed.
        QCOMPARE(board(state), QStringLiteral("........."));
        QVERIFY(m_console.str().empty());
    }

    // Every possible game, every order of moves up to the first win or a full board, played
    // through buttonpressed and checked after each press against the plain judge.
    void everyGameAgreesWithThePlainJudge()
    {
        // A stream without a buffer drops what is written to it. The walk presses cells millions
        // of times, and m_console would otherwise keep two lines for each press.
        std::ostream discard(nullptr);
        toolkit::ConsoleRedirect quiet(discard);
        QString marks(9, u'.');
        std::vector<int> moves;
        everyGameFrom(marks, moves);
        QVERIFY2(m_firstMismatch.isEmpty(), qPrintable(m_firstMismatch));
        qInfo("games checked: %lld", m_gamesChecked);
        // The known count of distinct noughts-and-crosses games: proof that the walk saw them all.
        QCOMPARE(m_gamesChecked, 255168);
    }
};

// Goes through the games depth first: a won or full position is checked as a finished game, and
// any other is continued with every free cell in turn. Both arguments are shared by the whole
// recursion, so each call must hand them back as it got them.
void TestRules::everyGameFrom(QString &marks, std::vector<int> &moves)
{
    if (!judge(marks).isEmpty() || moves.size() == 9) {
        checkGame(moves);
        return;
    }
    // X moves first, so an even number of moves made means that it is X's turn.
    const QChar mover = moves.size() % 2 == 0 ? u'X' : u'O';
    // Cells count from 0 here and from 1 in moves. The first mismatch ends the loops at every
    // level, so its message is not overwritten by a later game.
    for (int cell = 0; cell < 9 && m_firstMismatch.isEmpty(); ++cell) {
        if (marks[cell] != u'.')
            continue;
        marks[cell] = mover;
        moves.push_back(cell + 1);
        everyGameFrom(marks, moves);
        // Move and mark are taken back together, so the next cell is tried from the same position.
        moves.pop_back();
        marks[cell] = u'.';
    }
}

// Replays one finished game on a new InicioState, since the walk can take back its own marks but
// not a press. The first difference is written to m_firstMismatch with the moves that led to it.
void TestRules::checkGame(const std::vector<int> &moves)
{
    ++m_gamesChecked;
    InicioState state;
    QString expected(9, u'.');
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int cell = moves[i];
        const bool byX = i % 2 == 0;
        // The expected board is kept from the moves alone, never read from the state, so the two
        // can disagree.
        expected[cell - 1] = byX ? u'X' : u'O';
        state.buttonpressed(state.currentTurn(), cellKey(cell));

        // After each press the pressed cell, the winner and the turn; after the last press the
        // whole board, which also catches a change to any other cell (marks are never undone).
        const toolkit::Record &pressed = state.cell(cellKey(cell));
        // Scanning the whole board after every press would add much work over this many games; a
        // wrong mark elsewhere is still there at the end.
        const bool last = i + 1 == moves.size();
        // The checks form one chain, so the message tells of the first thing that is wrong and
        // later ones are not looked at.
        QString problem;
        if (pressed.get<QString>(u"marca") != QString(expected[cell - 1])
            || pressed.get<int>(u"valor") != (byX ? 0 : 10))
            problem = QStringLiteral("btn%1 holds \"%2\", value %3")
                          .arg(cell)
                          .arg(pressed.get<QString>(u"marca"))
                          .arg(pressed.get<int>(u"valor"));
        else if (state.winnerMessage() != judge(expected))
            problem = QStringLiteral(R"(winner "%1", expected "%2")")
                          .arg(state.winnerMessage(), judge(expected));
        else if (state.currentTurn() != (byX ? u"player2" : u"player1"))
            problem = QStringLiteral("turn ") + state.currentTurn();
        else if (last && board(state) != expected)
            problem = QStringLiteral("board %1, expected %2").arg(board(state), expected);
        else if (const QString wrong = last ? valuesDisagreeingWithMarks(state) : QString();
                 !wrong.isEmpty())
            problem = QStringLiteral("values of ") + wrong;
        if (!problem.isEmpty()) {
            QStringList played;
            // Includes the press that failed, so the moves in the message can be given to play()
            // as they stand to repeat the fault.
            for (std::size_t j = 0; j <= i; ++j)
                played << QString::number(moves[j]);
            m_firstMismatch = QStringLiteral("after moves %1: %2").arg(played.join(u' '), problem);
            return;
        }
    }
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
