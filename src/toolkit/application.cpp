// SPDX-License-Identifier: MIT
#include "toolkit/application.h"

#include "toolkit/console.h"

#include <QApplication>

namespace toolkit {

RootState::~RootState() = default;
StatefulRoot::~StatefulRoot() = default;

AppWindow::AppWindow(AppDescription description, QWidget *parent)
    : QWidget(parent)
    , m_pages(new PageStack(std::move(description.routes), this))
{
    setWindowTitle(description.title);
    if (!description.icon.isNull())
        setWindowIcon(description.icon);
    QFont font = this->font();
    font.setFamily(description.fontFamily);
    setFont(font);
    setLocale(description.locale);
    m_pages->push(description.initialRoute);
    resize(sizeHint());
}

int runApp(const StatefulRoot &root)
{
    // Qt reads options such as -platform from the command line; the program takes none, so Qt
    // is given the program's name alone.
    int argc = 1;
    char name[] = "tres-en-raya";
    char *argv[] = {name, nullptr};
    connectConsole();
    QApplication application(argc, argv);

    std::unique_ptr<RootState> state = root.createState();
    AppDescription description = state->build(PageContext{});
    QLocale::setDefault(description.locale);
    QFont font = QApplication::font();
    font.setFamily(description.fontFamily);
    QApplication::setFont(font);

    AppWindow window(std::move(description));
    window.show();
    return application.exec();
}

} // namespace toolkit
