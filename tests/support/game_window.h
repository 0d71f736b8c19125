// SPDX-License-Identifier: MIT
#pragma once

// A shown game window for tests that press real widgets: it finds controls by their object
// names and clicks them through the window, so a press reaches whatever lies on top there.

#include "my_app.h"
#include "pages/inicio/inicio.h"
#include "toolkit/screen/app_window.h"
#include "toolkit/screen/page_frame.h"

#include <QAbstractButton>
#include <QTest>
#include <QWindow>

class GameWindow
{
public:
    // The window is described in what appearance (if any) says, and follows its changes.
    explicit GameWindow(QSize size = QSize(), toolkit::AppearanceSource *appearance = nullptr)
        : window(MyAppState().build(toolkit::PageContext{}), appearance)
    {
        if (size.isValid())
            window.resize(size);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            throw std::runtime_error("the game window was never shown");
    }

    toolkit::PageStack &pages() { return window.pages(); }
    toolkit::PageFrame &frame() { return *pages().topFrame(); }
    QWidget &body() { return *frame().body(); }

    InicioState &game(std::size_t index)
    {
        auto *state = dynamic_cast<InicioState *>(&pages().state(index));
        if (!state)
            throw std::logic_error("page " + std::to_string(index) + " is not a game page");
        return *state;
    }
    InicioState &topGame() { return game(pages().size() - 1); }

    // The control called name on the top page; fails the test where there is none.
    template<typename T = QWidget>
    T *find(const QString &name)
    {
        T *found = frame().findChild<T *>(name);
        if (!found)
            throw std::logic_error("no control named " + name.toStdString());
        return found;
    }

    // Where a widget's centre lies in the window.
    QPoint centreOf(const QWidget *widget)
    {
        return widget->mapTo(&window, widget->rect().center());
    }

    // Clicks at a point of the window, then lets the rebuilds it asked for run.
    void clickAt(QPoint point)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        settle();
    }
    void click(const QString &name) { clickAt(centreOf(find(name))); }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The cells' labels, row by row, "." for an empty one.
    QString labels()
    {
        QString marks;
        for (int number = 1; number <= 9; ++number) {
            const QString text = find<QAbstractButton>(QStringLiteral("btn%1").arg(number))->text();
            marks += text.isEmpty() ? QStringLiteral(".") : text;
        }
        return marks;
    }

    toolkit::AppWindow window;
};
