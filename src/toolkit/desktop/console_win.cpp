// SPDX-License-Identifier: MIT
#include "toolkit/desktop/console.h"

#include <cstdio>
#include <iostream>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace toolkit {

// A write to a pipe whose reader has gone fails on Windows (ERROR_NO_DATA), with no signal: the
// stream's error state then drops every later line, as writeConsoleLine promises.
void connectConsole()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN)
        return; // a file or a pipe: written there already
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from the desktop: nobody reads the lines
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) == 0)
        std::cout.clear();
}

} // namespace toolkit
