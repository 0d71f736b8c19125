// SPDX-License-Identifier: MIT
#include "toolkit/screen/application.h"

#include "toolkit/desktop/console.h"
#include "toolkit/screen/app_window.h"

#include <QApplication>

namespace toolkit {

RootState::~RootState() = default;
StatefulRoot::~StatefulRoot() = default;

int runApp(const StatefulRoot &root, const AppearanceSourceFactory &makeAppearance)
{
    // Qt reads options such as -platform from the command line; the program takes none, so Qt
    // is given the program's name alone.
    int argc = 1;
    char name[] = "tres-en-raya";
    char *argv[] = {name, nullptr};
    connectConsole();
    QApplication application(argc, argv);

    // Asked first, so that an answer from the system has the most time to arrive before the
    // first frame; it outlives the window.
    const std::unique_ptr<AppearanceSource> appearance
        = makeAppearance ? makeAppearance() : nullptr;

    std::unique_ptr<RootState> state = root.createState();
    AppDescription description = state->build(PageContext{});
    QLocale::setDefault(description.locale);
    QFont font = QApplication::font();
    font.setFamily(description.fontFamily);
    QApplication::setFont(font);

    AppWindow window(std::move(description), appearance.get());
    // The native window is made first, so that a system that knows its frame already tells it.
    window.winId();
    window.keepInsideScreen();
    window.show();
    return application.exec();
}

} // namespace toolkit
