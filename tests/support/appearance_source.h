// SPDX-License-Identifier: MIT
#pragma once

// Appearance settings that a test sets, in place of the system's, and the schemes by name.

#include "toolkit/desktop/appearance.h"

#include <QString>

#include <stdexcept>

class TestAppearanceSource : public toolkit::AppearanceSource
{
public:
    toolkit::Appearance current() const override { return m_appearance; }

    void set(const toolkit::Appearance &appearance)
    {
        if (appearance == m_appearance)
            return;
        m_appearance = appearance;
        Q_EMIT changed(appearance);
    }

private:
    toolkit::Appearance m_appearance;
};

// "light", "dark", "contrast" (dark, ours), "contrast-light" (ours), "system" (the system's
// colours, as on Windows); "-still" after any of them turns animations off.
inline toolkit::Appearance schemeNamed(QString name)
{
    toolkit::Appearance appearance;
    if (name.endsWith(u"-still")) {
        appearance.animations = false;
        name.chop(6);
    }
    if (name == u"dark")
        appearance.dark = true;
    else if (name == u"contrast")
        appearance.dark = appearance.highContrast = true;
    else if (name == u"contrast-light")
        appearance.highContrast = true;
    else if (name == u"system")
        appearance.highContrast = appearance.systemColors = true;
    else if (name != u"light")
        throw std::invalid_argument("no scheme named " + name.toStdString());
    return appearance;
}
