// SPDX-License-Identifier: MIT
#include "toolkit/desktop/portal_appearance_unix.h"

#include <QDBusVariant>

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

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
    const char *type = value.metaType().name();
    return QStringLiteral("%1 %2 is %3 (%4), expected %5; the setting stays as it was")
        .arg(space, key, type ? QString::fromLatin1(type) : QStringLiteral("nothing"),
             value.toString(), QString::fromLatin1(expected));
}

// The portal's documentation: a number it does not list means no preference, 0. Portals newer
// than the game may list more.
std::optional<uint> asEnumeration(const QVariant &value, uint highest)
{
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    const uint number = value.toUInt();
    return number <= highest ? number : 0u;
}

std::optional<uint> asColorScheme(const QVariant &value)
{
    return asEnumeration(value, 2);
}

std::optional<uint> asOnOff(const QVariant &value)
{
    return asEnumeration(value, 1);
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

// GSettings gives the text size as a double, and the portal passes it on as one.
std::optional<double> asTextScale(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<double>() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// The text sizes the game draws: none smaller than its own, none so large that a word no longer
// fits the page.
constexpr double smallestTextScale = 1;
constexpr double largestTextScale = 3;

std::optional<QString> asText(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

} // namespace

QStringList PortalAppearance::namespaces()
{
    return {freedesktopAppearance, gnomeA11y, gnomeInterface, kdeGlobals};
}

template<typename Use>
bool PortalAppearance::visit(const QString &space, const QString &key, Use use)
{
    if (space == freedesktopAppearance && key == u"color-scheme")
        use(&PortalAppearance::m_colorScheme, asColorScheme, "a uint32");
    else if (space == freedesktopAppearance && key == u"contrast")
        use(&PortalAppearance::m_contrast, asOnOff, "a uint32");
    else if (space == freedesktopAppearance && key == u"reduced-motion")
        use(&PortalAppearance::m_reducedMotion, asOnOff, "a uint32");
    else if (space == gnomeA11y && key == u"high-contrast")
        use(&PortalAppearance::m_a11yHighContrast, asBool, "a boolean");
    else if (space == gnomeInterface && key == u"enable-animations")
        use(&PortalAppearance::m_enableAnimations, asBool, "a boolean");
    else if (space == gnomeInterface && key == u"gtk-theme")
        use(&PortalAppearance::m_gtkTheme, asText, "a string");
    else if (space == gnomeInterface && key == u"text-scaling-factor")
        use(&PortalAppearance::m_textScalingFactor, asTextScale, "a double");
    else if (space == kdeGlobals && key == u"AnimationDurationFactor")
        use(&PortalAppearance::m_kdeAnimationFactor, asFactor, "a number of at least 0");
    else
        return false;
    return true;
}

QString PortalAppearance::take(const QString &space, const QString &key, const QVariant &wrapped)
{
    return takeOne(space, key, wrapped).problem;
}

PortalAppearance::Taken PortalAppearance::takeOne(const QString &space, const QString &key,
                                                  const QVariant &wrapped)
{
    const QVariant value = unwrapped(wrapped);
    Taken taken;
    visit(space, key, [&](auto slot, auto read, const char *expected) {
        if (const auto good = read(value))
            this->*slot = *good;
        else
            taken = {describe(space, key, value, expected), true};
    });
    // The one setting held to a range rather than refused: GNOME allows text from half the size
    // to three times, and a player who asked for less than the game's own still wants it legible.
    if (!taken.refused && space == gnomeInterface && key == u"text-scaling-factor") {
        const double asked = *m_textScalingFactor;
        m_textScalingFactor = std::clamp(asked, smallestTextScale, largestTextScale);
        if (*m_textScalingFactor != asked)
            taken.problem = QStringLiteral("%1 %2 is %3, outside %4 to %5: taken as %6")
                                .arg(space, key)
                                .arg(asked)
                                .arg(smallestTextScale)
                                .arg(largestTextScale)
                                .arg(*m_textScalingFactor);
    }
    return taken;
}

QString PortalAppearance::takeAll(const QMap<QString, QVariantMap> &settings)
{
    PortalAppearance answered;
    QString firstProblem;
    for (auto space = settings.cbegin(); space != settings.cend(); ++space) {
        for (auto setting = space->cbegin(); setting != space->cend(); ++setting) {
            const Taken taken = answered.takeOne(space.key(), setting.key(), setting.value());
            if (taken.problem.isEmpty())
                continue;
            // Bad input loses nothing: a refused setting keeps what the portal said before.
            if (taken.refused)
                visit(space.key(), setting.key(),
                      [&](auto slot, auto, const char *) { answered.*slot = this->*slot; });
            if (firstProblem.isEmpty())
                firstProblem = taken.problem;
        }
    }
    *this = answered;
    return firstProblem;
}

Appearance PortalAppearance::appearance() const
{
    Appearance appearance;
    appearance.dark = m_colorScheme == 1u;
    appearance.highContrast = m_contrast == 1u || m_a11yHighContrast == true
        || (m_gtkTheme && m_gtkTheme->startsWith(u"HighContrast"));
    appearance.animations
        = m_reducedMotion != 1u && m_enableAnimations != false && m_kdeAnimationFactor != 0.0;
    appearance.textScale = m_textScalingFactor.value_or(1);
    return appearance;
}

} // namespace toolkit

namespace toolkit {

qreal textScaleLeft(qreal textScale, qreal displayScale)
{
    if (textScale <= 1 || displayScale < textScale * 0.98)
        return textScale;
    // Xft.dpi is written in whole dots per inch (XSETTINGS in 1/1024ths): 96 x 1.15 is 110.
    const qreal times = displayScale / textScale;
    return std::abs(times - std::round(times)) < 0.02 * std::round(times) ? 1 : textScale;
}

} // namespace toolkit
