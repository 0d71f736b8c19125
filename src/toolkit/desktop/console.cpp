// SPDX-License-Identifier: MIT
#include "toolkit/desktop/console.h"

#include <QByteArray>
#include <QString>

#include <iostream>

namespace toolkit {
namespace {
// Lines go to this unowned stream, swapped by ConsoleRedirect, so a redirect's target must outlive
// it.
std::ostream *consoleTarget = &std::cout;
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
    consoleTarget = &target;
}

ConsoleRedirect::~ConsoleRedirect()
{
    // Puts back the stream found at construction, so nested redirects must end in reverse order.
    consoleTarget = m_previous;
}

} // namespace toolkit
