// SPDX-License-Identifier: MIT
#include "pages/inicio/inicio.h"

#include "toolkit/console.h"
#include "utils/colors.h"

#include "toolkit/grid_focus.h"
#include "toolkit/icon_button.h"
#include "toolkit/layout.h"
#include "toolkit/live_text.h"
#include "toolkit/page_frame.h"
#include "toolkit/page_stack.h"
#include "utils/menu.h"

#include <QShortcut>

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
    toolkit::writeConsoleLine(
        QString(QStringLiteral(" valor=  ") + QString::number(pressed.get<int>(valor)) + u' '));
}

// The screen's own colours; the buttons bring theirs.
constexpr QRgb backgroundColor = 0xFFF5F1E8;
constexpr QRgb shapeColor = 0xFFD5E5DF;
constexpr QRgb inkColor = 0xFF1F3B4D;

toolkit::FrameContent InicioState::build(const toolkit::PageContext &context)
{
    auto body = std::make_unique<toolkit::Stack>();
    body->setObjectName(QStringLiteral("inicioBody"));
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(backgroundColor));
    body->setPalette(palette);

    body->place(circlehome(), QPoint(-80, -80));
    body->place(texthome(), QPoint(10, 30));
    body->place(icono(), QPoint(10, 80));
    body->placeCentredHorizontally(boardColumn(), 0);

    // The usual "new game" shortcut does what the side menu's entry does.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), body.get(),
                  [context] { toolkit::openRoute(context, QStringLiteral("inicio")); });
    return {frameKey, std::move(body), Menu::getDrawer(context)};
}

std::unique_ptr<QWidget> InicioState::circlehome() const
{
    auto shape = std::make_unique<toolkit::RoundedRect>(QSize(290, 240), 100,
                                                        QColor::fromRgba(shapeColor));
    shape->setObjectName(QStringLiteral("circlehome"));
    return shape;
}

std::unique_ptr<QWidget> InicioState::texthome() const
{
    auto title = toolkit::makeText(QStringLiteral("3 en raya"), 25, QColor::fromRgba(inkColor));
    title->setObjectName(QStringLiteral("texthome"));
    return title;
}

std::unique_ptr<QWidget> InicioState::icono() const
{
    auto icon = std::make_unique<toolkit::MenuIconButton>(52, QColor::fromRgba(inkColor), [this] {
        if (toolkit::PageFrame *frame = frameKey.currentFrame())
            frame->openSideMenu();
    });
    icon->setObjectName(QStringLiteral("icono"));
    icon->setAccessibleName(QStringLiteral("Open menu"));
    icon->setToolTip(QStringLiteral("Menu"));
    return icon;
}

std::unique_ptr<QWidget> InicioState::boardColumn()
{
    auto column = std::make_unique<toolkit::Column>();
    column->setObjectName(QStringLiteral("boardColumn"));
    column->addGap(240);
    const auto cells = cellsByKey();
    std::vector<std::vector<QWidget *>> grid(3);
    for (int row = 0; row < 3; ++row) {
        std::vector<std::unique_ptr<QWidget>> buttons;
        for (int column = 0; column < 3; ++column) {
            buttons.push_back(cellButton(cells[row * 3 + column].first.toString(), row, column));
            grid[row].push_back(buttons.back().get());
        }
        column->addRow(std::move(buttons));
    }
    toolkit::installGridFocus(grid, column.get());
    column->addCentred(resultText());
    return column;
}

std::unique_ptr<QWidget> InicioState::cellButton(const QString &cellKey, int row, int column)
{
    const QString &mark = cell(cellKey).get<QString>(marca);
    toolkit::Record parameters{
        {toolkit::buttonLabelKey.toString(), mark},
        {toolkit::buttonHandlerKey.toString(), toolkit::Handler([this, cellKey] {
             // Once there is a winner the board takes presses but nothing comes of them.
             if (winnerText.isEmpty())
                 buttonpressed(turn, cellKey);
         })},
    };
    auto button = widgets.btnRaya(std::move(parameters));
    button->setObjectName(cellKey);
    button->setAccessibleName(QStringLiteral("row %1, column %2, %3")
                                  .arg(row + 1)
                                  .arg(column + 1)
                                  .arg(mark.isEmpty() ? QStringLiteral("empty") : mark));
    return button;
}

std::unique_ptr<QWidget> InicioState::resultText() const
{
    static const QString blanks(10, u' ');
    auto text = std::make_unique<toolkit::LiveText>(blanks + winnerText + u'\n' + blanks);
    toolkit::styleText(*text, 35, QColor::fromRgba(inkColor), Qt::AlignHCenter | Qt::AlignTop);
    text->setObjectName(QStringLiteral("resultText"));
    // A screen reader hears the message, not the blanks, and hears it when it appears.
    text->setAccessibleName(winnerText);
    // Room for a message from the start, so the board does not shift when one appears. Measured
    // once per font: laying out text is the dearest part of a rebuild.
    static QString measuredFont;
    static int messageWidth = 0;
    if (messageWidth == 0 || text->font().key() != measuredFont) {
        const QString shown = text->text();
        text->setText(blanks + QStringLiteral("PLAYER1 is the winner !!") + u'\n' + blanks);
        messageWidth = text->sizeHint().width();
        measuredFont = text->font().key();
        text->setText(shown);
    }
    text->setMinimumWidth(messageWidth);
    return text;
}
