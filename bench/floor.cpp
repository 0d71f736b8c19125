// SPDX-License-Identifier: MIT
// The floor as a program of its own: the whole-program benchmarks run it beside the game.

#include "floor_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<QWidget> window = makeFloorWindow();
    window->show();
    return application.exec();
}
