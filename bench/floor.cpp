// SPDX-License-Identifier: MIT
// The toolkit's floor: a minimal Qt Widgets window of the same size and layout as the game, with
// nine push buttons, a label and a tool button, nothing built on top. A button shows "X" and "O"
// in turn when pressed. The whole-program benchmarks run it beside the game.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.resize(552, 669);

    auto *menu = new QToolButton(&window);
    menu->setText(QStringLiteral("="));
    menu->setGeometry(10, 80, 68, 68);
    auto *result = new QLabel(QStringLiteral("result"), &window);
    result->setGeometry(126, 540, 300, 80);

    const int left = (window.width() - 300) / 2;
    bool crosses = true;
    for (int cell = 0; cell < 9; ++cell) {
        auto *button = new QPushButton(&window);
        button->setGeometry(left + 100 * (cell % 3), 240 + 100 * (cell / 3), 100, 100);
        QObject::connect(button, &QPushButton::clicked, button, [button, &crosses] {
            button->setText(crosses ? QStringLiteral("X") : QStringLiteral("O"));
            crosses = !crosses;
        });
    }
    window.show();
    return application.exec();
}
