// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/desktop/appearance.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace toolkit {

// The appearance settings as the desktop portal's Settings interface gives them
// (org.freedesktop.portal.Settings, on Linux), read without any bus: each answer is taken as
// QtDBus hands it over, and what it says is kept. The settings are another program's, so every
// value is checked: one of an unexpected type is refused, and the setting keeps what it was. A
// number the portal's documentation does not list counts as it says: no preference.
//
//   dark:           org.freedesktop.appearance color-scheme 1 (0 no preference, 2 light)
//   high contrast:  org.freedesktop.appearance contrast 1 (newer portals),
//                   org.gnome.desktop.a11y.interface high-contrast true, or
//                   org.gnome.desktop.interface gtk-theme starting with "HighContrast"
//   animations off: org.freedesktop.appearance reduced-motion 1 (newer portals; KDE's only
//                   word for it), org.gnome.desktop.interface enable-animations false, or
//                   org.kde.kdeglobals.KDE AnimationDurationFactor 0
//   text size:      org.gnome.desktop.interface text-scaling-factor, a double (GNOME's Large
//                   Text is 1.25); KDE has none, its font DPI reaches Qt through Xft.dpi
// Where several say something, the most restrictive wins: any one of them turns a look on. A text
// size outside 1 to 3 is held to the nearest of the two, with a problem said, as the game draws
// no smaller text than its own and no larger than that.
class PortalAppearance
{
public:
    // The namespaces that hold these settings, to ask ReadAll for.
    static QStringList namespaces();

    // Takes one setting, as SettingChanged or ReadAll gives it: the value may come wrapped in
    // QDBusVariant, once or (as Read gives it on portals of Settings version 1) twice. A setting
    // not listed above is passed over. Returns what is wrong with the value (refused, or held to
    // its range), or an empty string when it was taken as it is or passed over.
    QString take(const QString &space, const QString &key, const QVariant &value);

    // Takes a whole ReadAll answer in place of everything taken before: a setting the answer
    // does not hold is unknown again (a portal that restarted without it no longer says it).
    // Returns what is wrong with the first value refused, or an empty string; every good value is
    // taken, and a refused one keeps what it was.
    QString takeAll(const QMap<QString, QVariantMap> &settings);

    // What the settings taken so far ask for: the default look for each that is unknown.
    Appearance appearance() const;

private:
    struct Taken
    {
        QString problem;
        // The value was refused, and the setting keeps what it was.
        bool refused = false;
    };
    Taken takeOne(const QString &space, const QString &key, const QVariant &wrapped);

    // Calls use(slot, read, expected) for the setting space and key name, with slot a pointer to
    // the member that keeps it; returns false for a setting not listed above.
    template<typename Use>
    static bool visit(const QString &space, const QString &key, Use use);

    std::optional<uint> m_colorScheme;
    std::optional<uint> m_contrast;
    std::optional<bool> m_a11yHighContrast;
    std::optional<QString> m_gtkTheme;
    std::optional<bool> m_enableAnimations;
    std::optional<double> m_kdeAnimationFactor;
    std::optional<uint> m_reducedMotion;
    std::optional<double> m_textScalingFactor;
};

// What is left of the player's text size textScale for the program to apply, where the display's
// scale already carries it. GNOME's settings daemon writes the display's DPI on X11 (Xft.dpi in
// the X resources, Xft/DPI in XSETTINGS) as 96 x text-scaling-factor x the window scaling factor
// (a whole number), and Qt scales every window by that DPI / 96: displayScale, the factor the
// platform's DPI alone gives (1 where it gives none, without QT_SCALE_FACTOR). Where that is a
// whole multiple of textScale, the text size is in it already, and 1 is left; otherwise (KDE's
// font DPI, a HiDPI screen, a DPI set by hand with no text size in it) all of textScale is.
qreal textScaleLeft(qreal textScale, qreal displayScale);

} // namespace toolkit
