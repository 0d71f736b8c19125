// SPDX-License-Identifier: MIT
#include "toolkit/portal_appearance.h"

#include <QDBusVariant>

#include <cmath>

namespace toolkit {
namespace {

// Collects desktop settings on colour scheme, contrast and animations, and reduces them to one
// Appearance. A value is unwrapped, matched by namespace and key, and stored only if its type and
// range fit; otherwise the earlier value stays and a description of the problem is returned.
// Settings may come singly through take() or together through takeAll(), in any order, because
// appearance() works out its answer from the stored values on each call. An unknown setting is
// ignored and, like a success, gives an empty string.
constexpr QLatin1String freedesktopAppearance("org.freedesktop.appearance");
constexpr QLatin1String gnomeA11y("org.gnome.desktop.a11y.interface");
constexpr QLatin1String gnomeInterface("org.gnome.desktop.interface");
constexpr QLatin1String kdeGlobals("org.kde.kdeglobals.KDE");

// The value inside as many QDBusVariant wrappings as the portal put around it (at most two).
QVariant unwrapped(QVariant value)
{
    for (int layer = 0; layer < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++layer)
        value = value.value<QDBusVariant>().variant();
    return value;
}

QString describe(const QString &space, const QString &key, const QVariant &value,
                 const char *expected)
{
    // An invalid QVariant has no type name, hence the null check below.
    const char *type = value.metaType().name();
    return QStringLiteral("%1 %2 is %3 (%4), expected %5")
        .arg(space, key, type ? QString::fromLatin1(type) : QStringLiteral("nothing"),
             value.toString(), QString::fromLatin1(expected));
}

// The type has to match exactly: a signed 1 or the text "1" is refused, though toUInt() would
// convert both.
std::optional<uint> asEnumeration(const QVariant &value, uint highest)
{
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    const uint number = value.toUInt();
    return number <= highest ? std::optional<uint>(number) : std::nullopt;
}

std::optional<bool> asBool(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

// KDE's portal gives its configuration as text ("0", "0.5"); a number is taken as well.
std::optional<double> asFactor(const QVariant &value)
{
    bool isNumber = false;
    double factor = 0;
    if (value.metaType() == QMetaType::fromType<double>())
        factor = value.toDouble(&isNumber);
    else if (value.metaType() == QMetaType::fromType<QString>())
        factor = value.toString().trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(factor) || factor < 0)
        return std::nullopt;
    return factor;
}

} // namespace

QStringList PortalAppearance::namespaces()
{
    return {freedesktopAppearance, gnomeA11y, gnomeInterface, kdeGlobals};
}

QString PortalAppearance::take(const QString &space, const QString &key, const QVariant &wrapped)
{
    const QVariant value = unwrapped(wrapped);
    // Each known setting: where it is kept, and how its value is read.
    const auto keep = [&](auto &slot, auto read, const char *expected) -> QString {
        const auto taken = read(value);
        if (!taken)
            return describe(space, key, value, expected);
        slot = *taken;
        return {};
    };
    if (space == freedesktopAppearance && key == u"color-scheme")
        return keep(
            m_colorScheme, [](const QVariant &v) { return asEnumeration(v, 2); }, "uint32 0 to 2");
    if (space == freedesktopAppearance && key == u"contrast")
        return keep(
            m_contrast, [](const QVariant &v) { return asEnumeration(v, 1); }, "uint32 0 or 1");
    if (space == gnomeA11y && key == u"high-contrast")
        return keep(m_a11yHighContrast, asBool, "a boolean");
    if (space == gnomeInterface && key == u"enable-animations")
        return keep(m_enableAnimations, asBool, "a boolean");
    if (space == gnomeInterface && key == u"gtk-theme") {
        const auto text = [](const QVariant &v) -> std::optional<QString> {
            if (v.metaType() != QMetaType::fromType<QString>())
                return std::nullopt;
            return v.toString();
        };
        return keep(m_gtkTheme, text, "a string");
    }
    if (space == kdeGlobals && key == u"AnimationDurationFactor")
        return keep(m_kdeAnimationFactor, asFactor, "a number of at least 0");
    return {};
}

QString PortalAppearance::takeAll(const QMap<QString, QVariantMap> &settings)
{
    QString firstProblem;
    for (auto space = settings.cbegin(); space != settings.cend(); ++space) {
        for (auto setting = space->cbegin(); setting != space->cend(); ++setting) {
            const QString problem = take(space.key(), setting.key(), setting.value());
            // A problem does not stop the loop, so the remaining settings are still stored. Only
            // the first is reported, in the maps' order of namespace and then key.
            if (firstProblem.isEmpty())
                firstProblem = problem;
        }
    }
    return firstProblem;
}

Appearance PortalAppearance::appearance() const
{
    Appearance appearance;
    // Of the accepted values 0 to 2, only 1 turns dark on.
    appearance.dark = m_colorScheme == 1u;
    // One of the three sources is enough. The theme is compared by prefix, so variants such as
    // "HighContrastInverse" count too.
    appearance.highContrast = m_contrast == 1u || m_a11yHighContrast == true
        || (m_gtkTheme && m_gtkTheme->startsWith(u"HighContrast"));
    // Written as "not off", so a setting that has not arrived leaves animations on. Either source
    // can switch them off, but a factor of 0.5 does not: only exactly 0 counts.
    appearance.animations = m_enableAnimations != false && m_kdeAnimationFactor != 0.0;
    return appearance;
}

} // namespace toolkit
