// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <iosfwd>

namespace toolkit {

// On Windows a windowed program starts without a console: this keeps standard output where it was
// redirected to, if it was, and otherwise sends it to the console of the command line that started
// the program, if any. Elsewhere it does nothing. Call it once, before the first line is written.
void connectConsole();

// Writes line and a line break to standard output as UTF-8, and flushes, so a pipe sees it at once.
void writeConsoleLine(QStringView line);

// Sends writeConsoleLine to another stream while it lives (tests, benchmarks). Not nestable across
// threads; the program writes from the interface thread only.
class ConsoleRedirect
{
public:
    explicit ConsoleRedirect(std::ostream &target);
    ~ConsoleRedirect();
    ConsoleRedirect(const ConsoleRedirect &) = delete;
    ConsoleRedirect &operator=(const ConsoleRedirect &) = delete;

private:
    std::ostream *m_previous;
};

} // namespace toolkit
