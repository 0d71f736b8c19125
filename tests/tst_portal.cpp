// SPDX-License-Identifier: MIT
// The desktop portal's appearance settings as the game reads them: good answers in every shape
// the portal gives them, and bad ones, which change nothing and say what is wrong.

#include "toolkit/portal_appearance.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QTest>

namespace {

QVariant wrapped(const QVariant &value, int times = 1)
{
    QVariant result = value;
    for (int i = 0; i < times; ++i)
        result = QVariant::fromValue(QDBusVariant(result));
    return result;
}

// "dark", "contrast", "still" for each that is on.
QString described(const toolkit::Appearance &appearance)
{
    QStringList on;
    if (appearance.dark)
        on << QStringLiteral("dark");
    if (appearance.highContrast)
        on << QStringLiteral("contrast");
    if (!appearance.animations)
        on << QStringLiteral("still");
    return on.join(u' ');
}

const QString appearanceSpace = QStringLiteral("org.freedesktop.appearance");
const QString a11ySpace = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString interfaceSpace = QStringLiteral("org.gnome.desktop.interface");
const QString kdeSpace = QStringLiteral("org.kde.kdeglobals.KDE");

} // namespace

class TestPortal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneSetting_data()
    {
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // What the game shows after the setting, starting from dark with animations on.
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");

        // Good values, as SettingChanged and ReadAll give them (one wrapping), and as Read gives
        // them on Settings version 1 (two).
        QTest::newRow("light preferred")
            << appearanceSpace << "color-scheme" << wrapped(2u) << "" << false;
        QTest::newRow("no preference")
            << appearanceSpace << "color-scheme" << wrapped(0u) << "" << false;
        QTest::newRow("dark, wrapped twice")
            << appearanceSpace << "color-scheme" << wrapped(1u, 2) << "dark" << false;
        QTest::newRow("contrast 1")
            << appearanceSpace << "contrast" << wrapped(1u) << "dark contrast" << false;
        QTest::newRow("contrast 0")
            << appearanceSpace << "contrast" << wrapped(0u) << "dark" << false;
        QTest::newRow("GNOME high contrast")
            << a11ySpace << "high-contrast" << wrapped(true) << "dark contrast" << false;
        QTest::newRow("GTK theme HighContrastInverse")
            << interfaceSpace << "gtk-theme" << wrapped(QStringLiteral("HighContrastInverse"))
            << "dark contrast" << false;
        QTest::newRow("GTK theme Adwaita") << interfaceSpace << "gtk-theme"
                                           << wrapped(QStringLiteral("Adwaita")) << "dark" << false;
        QTest::newRow("GNOME animations off")
            << interfaceSpace << "enable-animations" << wrapped(false) << "dark still" << false;
        QTest::newRow("KDE animations off, as text")
            << kdeSpace << "AnimationDurationFactor" << wrapped(QStringLiteral("0")) << "dark still"
            << false;
        QTest::newRow("KDE animations off, as a number")
            << kdeSpace << "AnimationDurationFactor" << wrapped(0.0) << "dark still" << false;
        QTest::newRow("KDE animations slower") << kdeSpace << "AnimationDurationFactor"
                                               << wrapped(QStringLiteral("2.5")) << "dark" << false;
        QTest::newRow("a setting the game does not read")
            << interfaceSpace << "cursor-size" << wrapped(QStringLiteral("huge")) << "dark"
            << false;
        QTest::newRow("GNOME's own colour scheme, which the portal also gives")
            << interfaceSpace << "color-scheme" << wrapped(QStringLiteral("prefer-light")) << "dark"
            << false;

        // Bad values: the scheme stays as it was.
        QTest::newRow("colour scheme out of range")
            << appearanceSpace << "color-scheme" << wrapped(3u) << "dark" << true;
        QTest::newRow("colour scheme as text")
            << appearanceSpace << "color-scheme" << wrapped(QStringLiteral("1")) << "dark" << true;
        QTest::newRow("colour scheme signed")
            << appearanceSpace << "color-scheme" << wrapped(-1) << "dark" << true;
        QTest::newRow("colour scheme wrapped three times")
            << appearanceSpace << "color-scheme" << wrapped(0u, 3) << "dark" << true;
        QTest::newRow("colour scheme missing")
            << appearanceSpace << "color-scheme" << QVariant() << "dark" << true;
        QTest::newRow("contrast 2")
            << appearanceSpace << "contrast" << wrapped(2u) << "dark" << true;
        QTest::newRow("high contrast as a number")
            << a11ySpace << "high-contrast" << wrapped(1u) << "dark" << true;
        QTest::newRow("GTK theme as a list")
            << interfaceSpace << "gtk-theme" << wrapped(QStringList{"HighContrast"}) << "dark"
            << true;
        QTest::newRow("animations as text") << interfaceSpace << "enable-animations"
                                            << wrapped(QStringLiteral("false")) << "dark" << true;
        QTest::newRow("a structure where a boolean belongs")
            << interfaceSpace << "enable-animations"
            << wrapped(QVariant::fromValue(QDBusArgument())) << "dark" << true;
        QTest::newRow("KDE factor negative") << kdeSpace << "AnimationDurationFactor"
                                             << wrapped(QStringLiteral("-1")) << "dark" << true;
        QTest::newRow("KDE factor not a number")
            << kdeSpace << "AnimationDurationFactor" << wrapped(QStringLiteral("fast")) << "dark"
            << true;
        QTest::newRow("KDE factor infinite")
            << kdeSpace << "AnimationDurationFactor" << wrapped(qInf()) << "dark" << true;
    }

    void oneSetting()
    {
        QFETCH(QString, space);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        toolkit::PortalAppearance portal;
        QCOMPARE(portal.take(appearanceSpace, QStringLiteral("color-scheme"), wrapped(1u)),
                 QString());
        QCOMPARE(described(portal.appearance()), QStringLiteral("dark"));

        const QString problem = portal.take(space, key, value);
        QCOMPARE(!problem.isEmpty(), refused);
        if (refused)
            QVERIFY2(problem.contains(key), qPrintable(problem));
        QCOMPARE(described(portal.appearance()), after);
    }

    void wholeAnswer()
    {
        toolkit::PortalAppearance portal;
        QCOMPARE(described(portal.appearance()), QString());

        // What Debian 12's portal answers for a dark, high-contrast desktop with animations on,
        // with a bad value among good ones: the good are all taken, the bad one named.
        const QMap<QString, QVariantMap> answer{
            {appearanceSpace, {{QStringLiteral("color-scheme"), 1u}}},
            {a11ySpace, {{QStringLiteral("high-contrast"), true}}},
            {interfaceSpace,
             {{QStringLiteral("enable-animations"), QStringLiteral("no")},
              {QStringLiteral("gtk-theme"), QStringLiteral("Adwaita")}}},
        };
        const QString problem = portal.takeAll(answer);
        QVERIFY2(problem.contains(u"enable-animations"), qPrintable(problem));
        QCOMPARE(described(portal.appearance()), QStringLiteral("dark contrast"));

        QCOMPARE(portal.takeAll({}), QString());
        QCOMPARE(described(portal.appearance()), QStringLiteral("dark contrast"));
        QVERIFY(portal.namespaces().contains(a11ySpace));
    }
};

QTEST_GUILESS_MAIN(TestPortal)
#include "tst_portal.moc"
