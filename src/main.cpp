// SPDX-License-Identifier: MIT
#include "my_app.h"

#include <QGuiApplication>

int main(int, char **)
{
    // Wayland compositors match the window to its desktop entry by this id, which the build also
    // gives the entry, its icon and the AppStream data.
    QGuiApplication::setDesktopFileName(QStringLiteral(RAYA_APP_ID));
    return toolkit::runApp(MyApp());
}
