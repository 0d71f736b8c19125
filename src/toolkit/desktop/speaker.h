// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace toolkit {

// Hands the lines of one window to the screen reader once the window is shown: each platform in
// a file of its own. Made with the window's announcer, when its first line is announced.
class Speaker
{
public:
    virtual ~Speaker() = default;
    virtual void say(const QString &line) = 0;

    static std::unique_ptr<Speaker> of(QWidget *window);
};

} // namespace toolkit
