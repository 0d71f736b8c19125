// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <iosfwd>

namespace toolkit {

// On Windows a windowed program starts without a console: this keeps standard output where it was
// redirected to, if it was, and otherwise sends it to the console of the command line that started
// the program, if any. Elsewhere it makes a reader of standard output that goes away harmless
// (SIGPIPE ignored; console_unix.cpp says why that is safe). Call it once, before the first line
// is written.
void connectConsole();

// Writes line and a line break to standard output as UTF-8, and flushes, so a pipe sees it at once.
// Once a write fails (the pipe's reader gone, the disk full), the stream keeps its error state and
// every later line is dropped quietly; the game goes on.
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
