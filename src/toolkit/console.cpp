// SPDX-License-Identifier: MIT
#include "toolkit/console.h"

#include <QByteArray>
#include <QString>

#include <iostream>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <cstdio>
#include <windows.h>
#endif

namespace toolkit {
namespace {
// Directs console lines to one shared stream: writeConsoleLine writes through this pointer,
// standard output unless a ConsoleRedirect swaps it and puts the earlier one back when destroyed.
std::ostream *consoleTarget = &std::cout;
}

void connectConsole()
{
#ifdef Q_OS_WIN
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN)
        return; // a file or a pipe: written there already
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from the desktop: nobody reads the lines
    FILE *reopened = nullptr;
    // On success the error flags of cout are cleared, since a stream with them set writes nothing.
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) == 0)
        std::cout.clear();
#endif
}

void writeConsoleLine(QStringView line)
{
    const QByteArray bytes = line.toUtf8();
    consoleTarget->write(bytes.constData(), bytes.size());
    consoleTarget->put('\n');
    consoleTarget->flush();
}

ConsoleRedirect::ConsoleRedirect(std::ostream &target)
    : m_previous(consoleTarget)
{
    // Only the address is kept, so target must outlive this object.
    consoleTarget = &target;
}

ConsoleRedirect::~ConsoleRedirect()
{
    consoleTarget = m_previous;
}

} // namespace toolkit
