// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/desktop/appearance.h"
#include "toolkit/screen/page_stack.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace toolkit {

// Everything the window of an application is made from.
struct AppDescription
{
    QString title;
    QString fontFamily;
    QLocale locale;
    RouteTable routes;
    QString initialRoute;
    // The window's icon: PNG files of it, one per size; none when empty.
    QStringList iconFiles;
};

// The state of an application root: describes the application.
class RootState
{
public:
    virtual ~RootState();
    // The root has no page of its own: context names none.
    virtual AppDescription build(const PageContext &context) = 0;
};

// The root of an application: makes its state once.
class StatefulRoot
{
public:
    virtual ~StatefulRoot();
    virtual std::unique_ptr<RootState> createState() const = 0;
};

// Makes the source of the system's appearance settings; called once the application object
// exists.
using AppearanceSourceFactory = std::function<std::unique_ptr<AppearanceSource>()>;

// Creates the application, opens the root's window in the appearance that makeAppearance's source
// gives and follows, and runs the event loop until the window is closed. Returns the event loop's
// exit code. Arguments given to the process are not read.
int runApp(const StatefulRoot &root,
           const AppearanceSourceFactory &makeAppearance = makeSystemAppearanceSource);

} // namespace toolkit
