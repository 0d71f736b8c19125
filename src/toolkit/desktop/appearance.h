// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <memory>

namespace toolkit {

// What the player has asked of every program's look in the system's settings.
struct Appearance
{
    // A dark colour scheme.
    bool dark = false;
    // High contrast: strong colours with no shades, translucency or gradients.
    bool highContrast = false;
    // In high contrast, the system gives the colours itself (Windows; QPalette holds them), and
    // the program must paint in those, never in its own.
    bool systemColors = false;
    // Motion such as the side menu's slide; off when the player turned animations off.
    bool animations = true;
    // The player's text size, as a factor of the default one: every text of a page is drawn this
    // much larger, its shapes unchanged. Sources give 1 to 3; 1 is the default.
    qreal textScale = 1;

    friend bool operator==(const Appearance &, const Appearance &) = default;
};

// Reads the system's appearance settings and follows their changes. Each platform has its own,
// in a file of its own that CMake picks; tests put one of their own in its place.
class AppearanceSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The settings as known now. Never waits on the system: until an answer arrives, this is the
    // default look.
    virtual Appearance current() const = 0;

Q_SIGNALS:
    // Emitted when the settings have changed, with the new ones; never with unchanged ones.
    void changed(const toolkit::Appearance &appearance);
};

// The running system's source, made once the application object exists.
std::unique_ptr<AppearanceSource> makeSystemAppearanceSource();

} // namespace toolkit
