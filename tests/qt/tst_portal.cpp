// SPDX-License-Identifier: MIT
// The desktop portal's appearance settings as the game reads them: good answers in every shape
// the portal gives them, and bad ones, which change nothing and say what is wrong.

#include "toolkit/desktop/portal_appearance_unix.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QTest>

#include <stdexcept>

namespace {

// Puts the value inside the given number of QDBusVariant layers, from the inside out, because
// QtDBus hands a D-Bus variant over as a QVariant holding a QDBusVariant. wrapped(1u, 2) is a
// variant in a variant around the number 1; with times 0 the value would come back bare.
QVariant wrapped(const QVariant &value, int times = 1)
{
    QVariant result = value;
    for (int i = 0; i < times; ++i)
        result = QVariant::fromValue(QDBusVariant(result));
    return result;
}

// "dark", "contrast", "still" for each that is on, and "text 1.5" for a text size not the default.
QString described(const toolkit::Appearance &appearance)
{
    // The words are added in a fixed order, because the tests compare the whole string. Light,
    // normal contrast, animations on and text size 1 together give an empty string.
    QStringList on;
    if (appearance.dark)
        on << QStringLiteral("dark");
    if (appearance.highContrast)
        on << QStringLiteral("contrast");
    // Turned round from the others: the word stands for animations being off, so the default adds
    // nothing.
    if (!appearance.animations)
        on << QStringLiteral("still");
    // A size of 2.0 is written "text 2", without a decimal point, and the expected strings rely on
    // that.
    if (appearance.textScale != 1)
        on << QStringLiteral("text %1").arg(appearance.textScale);
    return on.join(u' ');
}

// These four are used both to send settings and to check namespaces(), so a setting tested here is
// also in a namespace the class lists.
const QString appearanceSpace = QStringLiteral("org.freedesktop.appearance");
const QString a11ySpace = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString interfaceSpace = QStringLiteral("org.gnome.desktop.interface");
const QString kdeSpace = QStringLiteral("org.kde.kdeglobals.KDE");

// A ReadAll answer written "key=value ...", each key in its own namespace, as QtDBus hands the
// values over: 1u a uint32, 1.5 a double, true a boolean, 'text' a string.
QMap<QString, QVariantMap> answer(const QString &text)
{
    QMap<QString, QVariantMap> settings;
    // A space ends a pair, so a value cannot hold one, even between quotes. An empty text gives an
    // empty map, which stands for a portal that answers with no settings.
    for (const QString &pair : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0);
        // Everything after the first "=" is the value. A pair without "=" has an empty value,
        // which ends in the throw below.
        const QString value = pair.section(u'=', 1);
        // A key not named here falls to GNOME's interface namespace, so a new key from another
        // namespace has to be added to this choice.
        const QString space
            = QStringList{"color-scheme", "contrast", "reduced-motion"}.contains(key)
            ? appearanceSpace
            : key == u"high-contrast"           ? a11ySpace
            : key == u"AnimationDurationFactor" ? kdeSpace
                                                : interfaceSpace;
        // The order of the branches decides the type. The quote is tested first, so '1' stays a
        // string; 1u becomes a uint32; a plain 2 becomes the double 2.0. Text that fits none of
        // them throws, so a slip in a test row cannot pass as a setting.
        QVariant typed;
        if (value.startsWith(u'\''))
            typed = value.mid(1, value.size() - 2);
        else if (value.endsWith(u'u'))
            typed = value.chopped(1).toUInt();
        else if (value == u"true" || value == u"false")
            typed = value == u"true";
        else if (bool isNumber = false; value.toDouble(&isNumber), isNumber)
            typed = value.toDouble();
        else
            throw std::invalid_argument("no value written " + value.toStdString());
        // The namespace's map is made when its first key arrives, so the answer holds only
        // namespaces the text uses. A key written twice keeps its last value.
        settings[space][key] = typed;
    }
    return settings;
}

} // namespace

// Tests toolkit::PortalAppearance with plain values, so no D-Bus service has to run. oneSetting
// sends single values through take(), wholeAnswers sends complete answers through takeAll(), and
// both compare the resulting appearance as described() writes it. Each row makes its own
// PortalAppearance, so rows do not affect one another. The last test covers textScaleLeft(), which
// works on two numbers alone.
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
        // Whether a problem is said: the value was refused, or held to its range.
        QTest::addColumn<bool>("refused");

        // Good values, as SettingChanged and ReadAll give them (one wrapping), and as Read gives
        // them on Settings version 1 (two).
        QTest::newRow("light preferred")
            << appearanceSpace << "color-scheme" << wrapped(2u) << "" << false;
        // The start is dark, so the empty result proves that 0 is taken as an answer and clears
        // the dark scheme.
        QTest::newRow("no preference")
            << appearanceSpace << "color-scheme" << wrapped(0u) << "" << false;
        // A refusal would leave "dark" as well; here it is the false in the last column that
        // proves two layers are accepted.
        QTest::newRow("dark, wrapped twice")
            << appearanceSpace << "color-scheme" << wrapped(1u, 2) << "dark" << false;
        // Contrast is added to the scheme and does not replace it, hence both words.
        QTest::newRow("contrast 1")
            << appearanceSpace << "contrast" << wrapped(1u) << "dark contrast" << false;
        QTest::newRow("contrast 0")
            << appearanceSpace << "contrast" << wrapped(0u) << "dark" << false;
        QTest::newRow("GNOME high contrast")
            << a11ySpace << "high-contrast" << wrapped(true) << "dark contrast" << false;
        // The inverse variant of the theme counts as high contrast too, so a comparison with
        // "HighContrast" alone would not be enough.
        QTest::newRow("GTK theme HighContrastInverse")
            << interfaceSpace << "gtk-theme" << wrapped(QStringLiteral("HighContrastInverse"))
            << "dark contrast" << false;
        QTest::newRow("GTK theme Adwaita") << interfaceSpace << "gtk-theme"
                                           << wrapped(QStringLiteral("Adwaita")) << "dark" << false;
        QTest::newRow("GNOME animations off")
            << interfaceSpace << "enable-animations" << wrapped(false) << "dark still" << false;
        // KDE's factor may come as text, unlike GNOME's numbers: "0" turns animations off here,
        // while a text size given as text is refused further down.
        QTest::newRow("KDE animations off, as text")
            << kdeSpace << "AnimationDurationFactor" << wrapped(QStringLiteral("0")) << "dark still"
            << false;
        QTest::newRow("KDE animations off, as a number")
            << kdeSpace << "AnimationDurationFactor" << wrapped(0.0) << "dark still" << false;
        // Only a factor of 0 means no animations; 2.5 leaves them on.
        QTest::newRow("KDE animations slower") << kdeSpace << "AnimationDurationFactor"
                                               << wrapped(QStringLiteral("2.5")) << "dark" << false;
        QTest::newRow("reduced motion")
            << appearanceSpace << "reduced-motion" << wrapped(1u) << "dark still" << false;
        QTest::newRow("no preference on motion")
            << appearanceSpace << "reduced-motion" << wrapped(0u) << "dark" << false;
        // Numbers the portal's documentation does not list count as no preference, 0.
        QTest::newRow("colour scheme unknown")
            << appearanceSpace << "color-scheme" << wrapped(3u) << "" << false;
        // 2 must not count as "not 0, so on": the contrast stays off and no problem is said.
        QTest::newRow("contrast unknown")
            << appearanceSpace << "contrast" << wrapped(2u) << "dark" << false;
        QTest::newRow("reduced motion unknown")
            << appearanceSpace << "reduced-motion" << wrapped(7u) << "dark" << false;
        // An unread key is passed over without a problem, whatever its value holds.
        QTest::newRow("a setting the game does not read")
            << interfaceSpace << "cursor-size" << wrapped(QStringLiteral("huge")) << "dark"
            << false;
        // The same key name as the portal's own setting, in another namespace and holding text.
        // Matching on the key alone would refuse it as a colour scheme of the wrong type, so
        // namespace and key have to be matched together.
        QTest::newRow("GNOME's own colour scheme, which the portal also gives")
            << interfaceSpace << "color-scheme" << wrapped(QStringLiteral("prefer-light")) << "dark"
            << false;
        // The player's text size, as GNOME's settings give it (Large Text is 1.25).
        QTest::newRow("text size 1")
            << interfaceSpace << "text-scaling-factor" << wrapped(1.0) << "dark" << false;
        QTest::newRow("text size 1.25, wrapped twice")
            << interfaceSpace << "text-scaling-factor" << wrapped(1.25, 2) << "dark text 1.25"
            << false;
        QTest::newRow("text size 1.5")
            << interfaceSpace << "text-scaling-factor" << wrapped(1.5) << "dark text 1.5" << false;
        QTest::newRow("text size 2")
            << interfaceSpace << "text-scaling-factor" << wrapped(2.0) << "dark text 2" << false;
        QTest::newRow("text size 2.25") << interfaceSpace << "text-scaling-factor" << wrapped(2.25)
                                        << "dark text 2.25" << false;
        // 3 is the largest size and still inside the range, so nothing is said; compare 4.0 at the
        // end of the rows.
        QTest::newRow("text size 3")
            << interfaceSpace << "text-scaling-factor" << wrapped(3.0) << "dark text 3" << false;

        // Bad values: the scheme stays as it was.
        QTest::newRow("colour scheme as text")
            << appearanceSpace << "color-scheme" << wrapped(QStringLiteral("1")) << "dark" << true;
        // A plain -1 is a signed int, and the scheme must be a uint32.
        QTest::newRow("colour scheme signed")
            << appearanceSpace << "color-scheme" << wrapped(-1) << "dark" << true;
        // Two layers are the most that are opened. The 0 inside would have cleared "dark" had the
        // third been opened too.
        QTest::newRow("colour scheme wrapped three times")
            << appearanceSpace << "color-scheme" << wrapped(0u, 3) << "dark" << true;
        QTest::newRow("colour scheme missing")
            << appearanceSpace << "color-scheme" << QVariant() << "dark" << true;
        // The type has to match exactly: true is not read as 1 here, nor 1u as true in the next
        // row.
        QTest::newRow("reduced motion as a boolean")
            << appearanceSpace << "reduced-motion" << wrapped(true) << "dark" << true;
        QTest::newRow("high contrast as a number")
            << a11ySpace << "high-contrast" << wrapped(1u) << "dark" << true;
        // The list holds a matching theme name, but a list is not searched or joined into text.
        QTest::newRow("GTK theme as a list")
            << interfaceSpace << "gtk-theme" << wrapped(QStringList{"HighContrast"}) << "dark"
            << true;
        // Qt itself would convert the text "false" to the boolean false, which would give "dark
        // still". The unchanged result proves that no such conversion takes place.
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
        // Infinity is a double and not negative, so a check of type and sign alone would let it
        // through.
        QTest::newRow("KDE factor infinite")
            << kdeSpace << "AnimationDurationFactor" << wrapped(qInf()) << "dark" << true;
        QTest::newRow("text size as text") << interfaceSpace << "text-scaling-factor"
                                           << wrapped(QStringLiteral("1.5")) << "dark" << true;
        // 2 would be a good size as a double; it is refused for its type alone.
        QTest::newRow("text size as a uint32")
            << interfaceSpace << "text-scaling-factor" << wrapped(2u) << "dark" << true;
        // A comparison with NaN is false whichever bound is tried, so holding to a range does not
        // reliably catch it and it has to be refused separately.
        QTest::newRow("text size not a number")
            << interfaceSpace << "text-scaling-factor" << wrapped(qQNaN()) << "dark" << true;
        // Taken, held to what the game draws, and said.
        QTest::newRow("text size below 1, as GNOME allows")
            << interfaceSpace << "text-scaling-factor" << wrapped(0.5) << "dark" << true;
        // Here the last column is true although the setting changes: 4.0 becomes 3 and the problem
        // is still said. In the row before, 0.5 becomes 1, which described() leaves out.
        QTest::newRow("text size above 3")
            << interfaceSpace << "text-scaling-factor" << wrapped(4.0) << "dark text 3" << true;
    }

    void oneSetting()
    {
        QFETCH(QString, space);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        toolkit::PortalAppearance portal;
        // An empty string from take() means there was no problem. Starting from dark, not from the
        // default, lets a row tell a kept scheme from one that was reset.
        QCOMPARE(portal.take(appearanceSpace, QStringLiteral("color-scheme"), wrapped(1u)),
                 QString());
        QCOMPARE(described(portal.appearance()), QStringLiteral("dark"));

        const QString problem = portal.take(space, key, value);
        QCOMPARE(!problem.isEmpty(), refused);
        // The problem has to name the key, so that a reader of the message can tell which setting
        // was bad.
        if (refused)
            QVERIFY2(problem.contains(key), qPrintable(problem));
        // Checked for refused values too, since a refusal must leave the appearance before it in
        // place.
        QCOMPARE(described(portal.appearance()), after);
    }

    // ReadAll answers in turn, as a portal gives them at start and again after it restarts.
    void wholeAnswers_data()
    {
        // The answers of one row go in order to the same PortalAppearance, so a later answer meets
        // what the earlier ones left behind.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("after");
        // The key the last answer's problem names; none when empty.
        QTest::addColumn<QString>("refused");

        // Debian 12's portal on a dark, high-contrast desktop, with a bad value among good ones.
        QTest::newRow("one bad among good")
            << QStringList{"color-scheme=1u high-contrast=true enable-animations='no' "
                           "gtk-theme='Adwaita'"}
            << "dark contrast"
            << "enable-animations";
        // The second answer does not mention the theme, so the contrast it brought is gone: a key
        // missing from an answer returns to its default.
        QTest::newRow("a restart without the high-contrast theme")
            << QStringList{"color-scheme=1u gtk-theme='HighContrast'", "color-scheme=1u"} << "dark"
            << "";
        // Even an answer with no settings counts, and clears both the dark scheme and the reduced
        // motion.
        QTest::newRow("a restart without the colour scheme")
            << QStringList{"color-scheme=1u reduced-motion=1u", ""} << ""
            << "";
        // A refused key differs from a missing one: '1' is text, so the dark scheme of the first
        // answer stays, while contrast=1u from the same answer is taken.
        QTest::newRow("a refused value keeps the answer before")
            << QStringList{"color-scheme=1u", "color-scheme='1' contrast=1u"} << "dark contrast"
            << "color-scheme";
        // Whichever says less motion wins.
        QTest::newRow("GNOME off, reduced motion no preference")
            << QStringList{"reduced-motion=0u enable-animations=false"} << "still"
            << "";
        // One source asking for less motion is enough, even when the other two say that animations
        // are on.
        QTest::newRow("reduced motion, GNOME and KDE on")
            << QStringList{"reduced-motion=1u enable-animations=true AnimationDurationFactor='1'"}
            << "still"
            << "";
        // The text size, replaced by each answer as the other settings are.
        QTest::newRow("text size at start")
            << QStringList{"color-scheme=1u text-scaling-factor=1.5"} << "dark text 1.5"
            << "";
        QTest::newRow("a restart without the text size")
            << QStringList{"text-scaling-factor=2.25", "color-scheme=1u"} << "dark"
            << "";
        // The unquoted 2 is read as a double and accepted; the quoted '1.5' is text and refused,
        // so 2 stays.
        QTest::newRow("a text size of the wrong type keeps the answer before")
            << QStringList{"text-scaling-factor=2", "text-scaling-factor='1.5' contrast=1u"}
            << "contrast text 2"
            << "text-scaling-factor";
        // A value out of range is not a refused one: 3.5 replaces the earlier 1.5 as 3, and the
        // problem is said all the same.
        QTest::newRow("a text size held to 3 is still taken")
            << QStringList{"text-scaling-factor=1.5", "text-scaling-factor=3.5"} << "text 3"
            << "text-scaling-factor";
    }

    void wholeAnswers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, after);
        QFETCH(QString, refused);
        toolkit::PortalAppearance portal;
        QString problem;
        // Each answer overwrites the problem, so only what the last one said is checked.
        for (const QString &text : std::as_const(answers))
            problem = portal.takeAll(answer(text));
        QCOMPARE(described(portal.appearance()), after);
        QCOMPARE(problem.isEmpty(), refused.isEmpty());
        // Every string contains the empty string, so this line passes when no problem is expected;
        // the comparison above is what demands silence then.
        QVERIFY2(problem.contains(refused), qPrintable(problem));
    }

    void namespacesHoldEveryKey()
    {
        for (const QString &space : {appearanceSpace, a11ySpace, interfaceSpace, kdeSpace})
            QVERIFY(toolkit::PortalAppearance::namespaces().contains(space));
    }

    // The text size that is left for the game once the display's scale has carried its part:
    // on X11 GNOME writes Xft.dpi as 96 x text-scaling-factor x a whole window scaling factor.
    void textSizeCountsOnce_data()
    {
        QTest::addColumn<qreal>("textScale");
        QTest::addColumn<qreal>("displayScale");
        QTest::addColumn<qreal>("left");
        QTest::newRow("no scale") << 1.5 << 1.0 << 1.5;
        // 120 / 96 = 1.25, so the display scale already holds the whole text size and 1 is left.
        QTest::newRow("Xft.dpi 120, text 1.25") << 1.25 << 1.25 << 1.0;
        QTest::newRow("Xft.dpi 192, text 2") << 2.0 << 2.0 << 1.0;
        // 240 / 96 = 2.5, which is 1.25 x 2: the window scale of 2 stays with the display and the
        // text size is already counted.
        QTest::newRow("Xft.dpi 240, text 1.25 at window scale 2") << 1.25 << 2.5 << 1.0;
        // 96 x 1.15 = 110.4, but the DPI is a whole number. 110 / 96 is about 1.146, so the match
        // needs some tolerance for rounding, and the result is still exactly 1.
        QTest::newRow("Xft.dpi 110, text 1.15") << 1.15 << 110 / 96.0 << 1.0;
        QTest::newRow("a HiDPI screen, text 1") << 1.0 << 2.0 << 1.0;
        // 2 / 1.5 is about 1.33, not a whole window scale, so the display's scale does not contain
        // the text size and all of it is left.
        QTest::newRow("a HiDPI screen, the portal's text 1.5") << 1.5 << 2.0 << 1.5;
        QTest::newRow("KDE's font DPI 144, no text size") << 1.0 << 1.5 << 1.0;
        // 1.5 / 2 = 0.75, less than one window scale, so the text size is not counted yet and
        // stays 2.
        QTest::newRow("a DPI short of the text size") << 2.0 << 1.5 << 2.0;
    }

    void textSizeCountsOnce()
    {
        QFETCH(qreal, textScale);
        QFETCH(qreal, displayScale);
        QFETCH(qreal, left);
        QCOMPARE(toolkit::textScaleLeft(textScale, displayScale), left);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPortal)
#include "tst_portal.moc"
