// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <iosfwd>

namespace toolkit {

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
