// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's floor: a minimal Qt Widgets window of the same size and layout as the game, with
// nine push buttons, a label and a tool button, nothing built on top. A button shows "X" and "O"
// in turn when pressed.

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <memory>

inline std::unique_ptr<QWidget> makeFloorWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Qt floor"));
    window->resize(552, 669);

    auto *menu = new QToolButton(window.get());
    menu->setText(QStringLiteral("="));
    menu->setGeometry(10, 80, 68, 68);
    auto *result = new QLabel(QStringLiteral("result"), window.get());
    result->setGeometry(126, 540, 300, 80);

    const int left = (window->width() - 300) / 2;
    auto crosses = std::make_shared<bool>(true);
    for (int cell = 0; cell < 9; ++cell) {
        auto *button = new QPushButton(window.get());
        button->setObjectName(QStringLiteral("btn%1").arg(cell + 1));
        button->setGeometry(left + 100 * (cell % 3), 240 + 100 * (cell / 3), 100, 100);
        QObject::connect(button, &QPushButton::clicked, button, [button, crosses] {
            button->setText(*crosses ? QStringLiteral("X") : QStringLiteral("O"));
            *crosses = !*crosses;
        });
    }
    return window;
}
