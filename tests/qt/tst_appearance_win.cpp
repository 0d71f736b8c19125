// SPDX-License-Identifier: MIT
// The player's appearance settings as the Windows source reads them and follows them, on the
// windows platform with real window handles (under Wine in the suite, in an X server, in a prefix
// whose AppsUseLightTheme was set to 0 before the program started). Wine 8 always says high
// contrast is off and draws no dark frames: those two are checked through stand-ins.
#include "frame_check.h"
#include "game_window.h"
#include "kept_warnings.h"
#include "toolkit/desktop/appearance_win.h"
#include "toolkit/desktop/window_frame.h"
#include "utils/colors.h"

#include <QProcess>
#include <QSignalSpy>

#include <windows.h>

Q_DECLARE_METATYPE(toolkit::Appearance)

namespace {

constexpr wchar_t personalize[]
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t accessibility[] = L"Software\\Microsoft\\Accessibility";

QByteArray dword(DWORD value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof(value));
}

// Writes a value of the type and data given under HKEY_CURRENT_USER\path in this process, or
// deletes it for REG_NONE (one that is not there is no failure).
void writeValue(const wchar_t *path, const wchar_t *name, DWORD type, const QByteArray &data)
{
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                             nullptr),
             ERROR_SUCCESS);
    const LSTATUS written = type == REG_NONE
        ? RegDeleteValueW(key, name)
        : RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE *>(data.constData()),
                         DWORD(data.size()));
    RegCloseKey(key);
    QVERIFY(written == ERROR_SUCCESS || (type == REG_NONE && written == ERROR_FILE_NOT_FOUND));
}

// Sets the player's text size in this process: a value of the type and data given, or none for
// REG_NONE, or no Accessibility key at all for REG_NONE with data.
void writeTextScale(DWORD type, const QByteArray &data)
{
    if (type == REG_NONE && !data.isEmpty()) {
        const LSTATUS deleted = RegDeleteTreeW(HKEY_CURRENT_USER, accessibility);
        QVERIFY(deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND);
        return;
    }
    writeValue(accessibility, L"TextScaleFactor", type, data);
}

// Changes the text size from another process, as Windows' Settings does: the system's reg.exe
// with these arguments after the key.
void regFromAnotherProcess(const QString &verb, const QStringList &arguments)
{
    QProcess reg;
    reg.setProcessChannelMode(QProcess::MergedChannels);
    reg.start(QStringLiteral("reg.exe"),
              QStringList{verb, QStringLiteral("HKCU\\Software\\Microsoft\\Accessibility")}
                  + arguments + QStringList{QStringLiteral("/f")});
    QVERIFY2(reg.waitForStarted(), qPrintable(reg.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(reg.state() == QProcess::NotRunning, 60000);
    QVERIFY2(reg.exitStatus() == QProcess::NormalExit && reg.exitCode() == 0,
             reg.readAll().constData());
}

void setTextPercent(const char *type, const char *data)
{
    regFromAnotherProcess(QStringLiteral("add"),
                          {QStringLiteral("/v"), QStringLiteral("TextScaleFactor"),
                           QStringLiteral("/t"), QString::fromLatin1(type), QStringLiteral("/d"),
                           QString::fromLatin1(data)});
}

// What a change of settings told, read from the signal.
toolkit::Appearance told(const QSignalSpy &spy, qsizetype index)
{
    return spy.at(index).at(0).value<toolkit::Appearance>();
}

// Runs the Settings stand-in, which broadcasts to every top-level window, while this program's
// own windows keep answering messages.
void setAppTheme(const char *theme)
{
    QProcess settings;
    settings.setProcessChannelMode(QProcess::MergedChannels);
    settings.start(QCoreApplication::applicationDirPath() + QStringLiteral("/set_app_theme.exe"),
                   {QString::fromLatin1(theme)});
    QVERIFY2(settings.waitForStarted(), qPrintable(settings.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(settings.state() == QProcess::NotRunning, 60000);
    QVERIFY2(settings.exitStatus() == QProcess::NormalExit && settings.exitCode() == 0,
             settings.readAll().constData());
}

// High contrast as the stand-in says, whatever Wine says.
bool highContrastOn = false;

struct SystemColor
{
    int element;
    QPalette::ColorRole role;
    QColor contrast;
};

// The pairs Qt's palette takes from the system colours, with a high-contrast set of our own:
// white text and yellow button text on black, and a lilac highlight, as in Windows' dark contrast
// themes.
const SystemColor contrastColors[] = {
    {COLOR_BTNFACE, QPalette::Window, QColor(0, 0, 0)},
    {COLOR_WINDOWTEXT, QPalette::WindowText, QColor(255, 255, 255)},
    {COLOR_WINDOW, QPalette::Base, QColor(0, 0, 0)},
    {COLOR_BTNTEXT, QPalette::ButtonText, QColor(255, 255, 0)},
    {COLOR_HIGHLIGHT, QPalette::Highlight, QColor(210, 181, 255)},
    {COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText, QColor(0, 0, 0)},
};

std::vector<COLORREF> systemColors()
{
    std::vector<COLORREF> colors;
    for (const SystemColor &color : contrastColors)
        colors.push_back(GetSysColor(color.element));
    return colors;
}

std::vector<COLORREF> highContrastColors()
{
    std::vector<COLORREF> colors;
    for (const SystemColor &color : contrastColors)
        colors.push_back(RGB(color.contrast.red(), color.contrast.green(), color.contrast.blue()));
    return colors;
}

// Sets them as the player's settings do; Windows then sends every top-level window
// WM_SYSCOLORCHANGE. Under Wine they hold for this process only.
bool setSystemColors(const std::vector<COLORREF> &colors)
{
    std::vector<int> elements;
    for (const SystemColor &color : contrastColors)
        elements.push_back(color.element);
    return SetSysColors(int(elements.size()), elements.data(), colors.data());
}

// As Windows' settings do: kept in the user's profile and told to every top-level window (Wine
// tells only of a setting it keeps).
bool setClientAreaAnimation(bool on)
{
    return SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0,
                                 reinterpret_cast<void *>(static_cast<UINT_PTR>(on)),
                                 SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

// Records each DwmSetWindowAttribute call; refuses the newer attribute when told to, as Windows 10
// before version 2004 does.
struct DwmCall
{
    HWND window;
    unsigned long attribute;
    BOOL value;
    unsigned long size;
};
std::vector<DwmCall> dwmCalls;
bool refuseNewAttribute = false;

long __stdcall recordDwmCall(HWND__ *window, unsigned long attribute, const void *value,
                             unsigned long size)
{
    dwmCalls.push_back({window, attribute, *static_cast<const BOOL *>(value), size});
    return refuseNewAttribute && attribute == toolkit::dwmUseImmersiveDarkMode ? E_INVALIDARG
                                                                               : S_OK;
}

toolkit::DwmSetWindowAttributeFunction dwmStandIn()
{
    return &recordDwmCall;
}

// What a window shows at a point of its page: inside the window, left of the board.
QRgb pageOf(QWidget &window)
{
    QCoreApplication::processEvents();
    return window.grab().toImage().pixel(4, window.height() / 2);
}

// Keeps a picture of the window where APPEARANCE_SCREENSHOT names a file: its render, which the
// frame check has just found the same as what the screen shows.
void keepScreenshot(QWidget &window)
{
    const QString file = qEnvironmentVariable("APPEARANCE_SCREENSHOT");
    if (!file.isEmpty())
        QVERIFY2(window.grab().save(file), qPrintable(file));
}

} // namespace

class TestAppearanceWin : public QObject
{
    Q_OBJECT

    std::vector<COLORREF> m_systemColors;

private Q_SLOTS:
    void initTestCase()
    {
        // Messages to real top-level windows are what is under test: the offscreen platform has
        // none.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        qRegisterMetaType<toolkit::Appearance>();
        m_systemColors = systemColors();
        // A run stopped halfway may have left them off in the prefix.
        QVERIFY(setClientAreaAnimation(true));
    }

    // What a test changed of the system goes back, however it ended.
    void cleanup()
    {
        writeTextScale(REG_NONE, QByteArray());
        toolkit::setWindowsAppearanceReader({});
        toolkit::setDwmResolver(nullptr);
        highContrastOn = false;
        if (systemColors() != m_systemColors)
            QVERIFY(setSystemColors(m_systemColors));
        BOOL animations = TRUE;
        if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0) && !animations)
            QVERIFY(setClientAreaAnimation(true));
    }

    // The prefix was made dark before this program started: the source says so from the first.
    void startsDarkFromTheRegistry()
    {
        DWORD light = 1;
        DWORD size = sizeof(light);
        QCOMPARE(RegGetValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme",
                              RRF_RT_REG_DWORD, nullptr, &light, &size),
                 ERROR_SUCCESS);
        QCOMPARE(light, DWORD(0));
        const auto source = toolkit::makeSystemAppearanceSource();
        QVERIFY(source->current().dark);
        QVERIFY(source->current().animations);
    }

    // Another process changes the scheme as Settings does; each real change is told once, a
    // repeated one not at all.
    void followsTheSchemeFromAnotherProcess()
    {
        GameWindow game; // a top-level window, for the broadcast to reach
        const auto source = toolkit::makeSystemAppearanceSource();
        QSignalSpy spy(source.get(), &toolkit::AppearanceSource::changed);
        QVERIFY(source->current().dark);

        setAppTheme("light");
        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(!told(spy, 0).dark);
        QVERIFY(!source->current().dark);

        setAppTheme("dark");
        QTRY_COMPARE(spy.size(), 2);
        QVERIFY(told(spy, 1).dark);
        QCOMPARE(source->current(), told(spy, 1));

        setAppTheme("dark");
        game.settle();
        QCOMPARE(spy.size(), 2);
    }

    // Settings are outside input: only a DWORD 0 means dark.
    void darkOnlyForAppsUseLightThemeZero_data()
    {
        QTest::addColumn<DWORD>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("dark");
        QTest::newRow("0") << DWORD(REG_DWORD) << dword(0) << true;
        QTest::newRow("1") << DWORD(REG_DWORD) << dword(1) << false;
        QTest::newRow("2") << DWORD(REG_DWORD) << dword(2) << false;
        QTest::newRow("missing") << DWORD(REG_NONE) << QByteArray() << false;
        QTest::newRow("string 0") << DWORD(REG_SZ) << QByteArray("0\0\0", 4) << false;
        QTest::newRow("QWORD 0") << DWORD(REG_QWORD) << QByteArray(8, '\0') << false;
        QTest::newRow("binary 0") << DWORD(REG_BINARY) << dword(0) << false;
    }
    void darkOnlyForAppsUseLightThemeZero()
    {
        QFETCH(DWORD, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, dark);
        writeValue(personalize, L"AppsUseLightTheme", type, data);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(toolkit::systemWindowsAppearanceReader().appsUseDarkTheme(), dark);

        writeValue(personalize, L"AppsUseLightTheme", REG_DWORD, dword(0));
    }

    // The player's text size, as the registry holds it: a percentage held to 100 to 300, or
    // refused (-1) where it is not a DWORD.
    void textSizeFromTheRegistry_data()
    {
        QTest::addColumn<DWORD>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("problem");
        QTest::newRow("100") << DWORD(REG_DWORD) << dword(100) << 1.0 << false;
        QTest::newRow("125") << DWORD(REG_DWORD) << dword(125) << 1.25 << false;
        QTest::newRow("150") << DWORD(REG_DWORD) << dword(150) << 1.5 << false;
        QTest::newRow("225") << DWORD(REG_DWORD) << dword(225) << 2.25 << false;
        QTest::newRow("300") << DWORD(REG_DWORD) << dword(300) << 3.0 << false;
        QTest::newRow("missing") << DWORD(REG_NONE) << QByteArray() << 1.0 << false;
        QTest::newRow("no Accessibility key")
            << DWORD(REG_NONE) << QByteArray("key") << 1.0 << false;
        QTest::newRow("50") << DWORD(REG_DWORD) << dword(50) << 1.0 << true;
        QTest::newRow("0") << DWORD(REG_DWORD) << dword(0) << 1.0 << true;
        QTest::newRow("400") << DWORD(REG_DWORD) << dword(400) << 3.0 << true;
        QTest::newRow("string 150") << DWORD(REG_SZ)
                                    << QByteArray("1\0"
                                                  "5\0"
                                                  "0\0\0\0",
                                                  8)
                                    << -1.0 << true;
        QTest::newRow("QWORD 150") << DWORD(REG_QWORD) << dword(150) + dword(0) << -1.0 << true;
        QTest::newRow("binary 150") << DWORD(REG_BINARY) << dword(150) << -1.0 << true;
    }
    void textSizeFromTheRegistry()
    {
        QFETCH(DWORD, type);
        QFETCH(QByteArray, data);
        QFETCH(qreal, factor);
        QFETCH(bool, problem);
        writeTextScale(type, data);
        const toolkit::TextScaleReading read = toolkit::systemWindowsAppearanceReader().textScale();
        QCOMPARE(read.factor.value_or(-1), factor);
        QCOMPARE(!read.problem.isEmpty(), problem);
        if (problem)
            QVERIFY2(read.problem.contains(u"TextScaleFactor"), qPrintable(read.problem));
    }

    // A text size set before the game starts is there from the first frame.
    void startsWithTheTextSize()
    {
        writeTextScale(REG_DWORD, dword(150));
        const auto source = toolkit::makeSystemAppearanceSource();
        QCOMPARE(source->current().textScale, 1.5);
        QVERIFY(source->current().dark);
    }

    // Another process changes the text size, as Settings does, from a profile that never had
    // one: each change is told once, the rest of the look kept; a bad value changes nothing and
    // is said once.
    void followsTheTextSizeFromAnotherProcess()
    {
        writeTextScale(REG_NONE, QByteArray("key"));
        const auto source = toolkit::makeSystemAppearanceSource();
        QSignalSpy spy(source.get(), &toolkit::AppearanceSource::changed);
        QCOMPARE(source->current().textScale, 1.0);

        setTextPercent("REG_DWORD", "150");
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 60000);
        QCOMPARE(told(spy, 0).textScale, 1.5);
        QVERIFY(told(spy, 0).dark);

        setTextPercent("REG_DWORD", "200");
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 60000);
        QCOMPARE(told(spy, 1).textScale, 2.0);

        const KeptWarnings kept;
        setTextPercent("REG_SZ", "250");
        setTextPercent("REG_DWORD", "1000");
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 3, 60000);
        QCOMPARE(told(spy, 2).textScale, 3.0);
        QCOMPARE(kept.text().count(u"TextScaleFactor"), 1);

        regFromAnotherProcess(QStringLiteral("delete"),
                              {QStringLiteral("/v"), QStringLiteral("TextScaleFactor")});
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 4, 60000);
        QCOMPARE(told(spy, 3).textScale, 1.0);
        QCOMPARE(source->current(), told(spy, 3));
    }

    // High contrast on, with the player's colours set as Windows sets them: the source says to
    // paint in the system's colours, and Qt's palette holds those colours. Then off again.
    void highContrastPaintsInTheSystemColours()
    {
        GameWindow game;
        const auto source = toolkit::makeSystemAppearanceSource();
        QSignalSpy spy(source.get(), &toolkit::AppearanceSource::changed);
        QVERIFY(!source->current().highContrast);
        toolkit::setWindowsAppearanceReader({{}, [] { return highContrastOn; }, {}, {}});

        highContrastOn = true;
        QVERIFY(setSystemColors(highContrastColors()));
        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(told(spy, 0).highContrast);
        QVERIFY(told(spy, 0).systemColors);
        QVERIFY(told(spy, 0).dark); // the scheme is kept
        for (const SystemColor &color : contrastColors)
            QTRY_COMPARE(QGuiApplication::palette().color(color.role), color.contrast);

        // A theme message with nothing changed tells nothing.
        SendMessageW(reinterpret_cast<HWND>(game.window.winId()), WM_THEMECHANGED, 0, 0);
        game.settle();
        QCOMPARE(spy.size(), 1);

        highContrastOn = false;
        QVERIFY(setSystemColors(m_systemColors));
        QTRY_COMPARE(spy.size(), 2);
        QVERIFY(!told(spy, 1).highContrast);
        QVERIFY(!told(spy, 1).systemColors);
        const COLORREF face = m_systemColors[0];
        QTRY_COMPARE(QGuiApplication::palette().color(QPalette::Window),
                     QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    }

    // The player turns animations off and on again.
    void animationsFollowTheSystem()
    {
        GameWindow game;
        const auto source = toolkit::makeSystemAppearanceSource();
        QSignalSpy spy(source.get(), &toolkit::AppearanceSource::changed);
        QVERIFY(source->current().animations);

        QVERIFY(setClientAreaAnimation(false));
        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(!told(spy, 0).animations);
        QVERIFY(told(spy, 0).dark);

        QVERIFY(setClientAreaAnimation(true));
        QTRY_COMPARE(spy.size(), 2);
        QVERIFY(told(spy, 1).animations);
    }

    // The whole game, as the program opens it: its pixels follow each switch with no restart, a
    // move made before still shows, and every frame is what a full repaint would show.
    void wholeWindowFollows()
    {
        const auto source = toolkit::makeSystemAppearanceSource();
        GameWindow game(QSize(), source.get());
        const QRgb dark = Palette::dark().paper.rgb();
        const QRgb light = Palette::light().paper.rgb();
        QCOMPARE(pageOf(game.window), dark);
        game.click(QStringLiteral("btn5"));
        QCOMPARE(game.labels(), QStringLiteral("....X...."));

        setAppTheme("light");
        QTRY_COMPARE(pageOf(game.window), light);
        QCOMPARE(game.labels(), QStringLiteral("....X...."));
        QVERIFY2(staleFrame(game.window).isEmpty(), qPrintable(staleFrame(game.window)));

        setAppTheme("dark");
        QTRY_COMPARE(pageOf(game.window), dark);
        QVERIFY2(staleFrame(game.window).isEmpty(), qPrintable(staleFrame(game.window)));

        // High contrast: the page in the colour Qt's palette holds for the window, the one set.
        toolkit::setWindowsAppearanceReader({{}, [] { return highContrastOn; }, {}, {}});
        highContrastOn = true;
        QVERIFY(setSystemColors(highContrastColors()));
        QTRY_COMPARE(pageOf(game.window), contrastColors[0].contrast.rgb());
        QCOMPARE(game.labels(), QStringLiteral("....X...."));
        QCOMPARE(QColor(pageOf(game.window)), QGuiApplication::palette().color(QPalette::Window));
        QTest::mouseMove(game.window.windowHandle(), QPoint(4, game.window.height() / 2));
        QVERIFY2(staleFrame(game.window).isEmpty(), qPrintable(staleFrame(game.window)));
        keepScreenshot(game.window);

        highContrastOn = false;
        QVERIFY(setSystemColors(m_systemColors));
        QTRY_COMPARE(pageOf(game.window), dark);
        QVERIFY2(staleFrame(game.window).isEmpty(), qPrintable(staleFrame(game.window)));

        // Animations off: the side menu is there at once.
        QVERIFY(setClientAreaAnimation(false));
        QTRY_VERIFY(!source->current().animations);
        game.frame().openSideMenu();
        QCOMPARE(game.frame().sideMenuPanel()->x(), 0);
        game.frame().closeSideMenu();
        QVERIFY(setClientAreaAnimation(true));
        QTRY_VERIFY(source->current().animations);
        game.frame().openSideMenu();
        QVERIFY(game.frame().sideMenuPanel()->x() < 0); // sliding in
    }

    // The frame is asked dark or light through DWM, on the window's own handle, before it is
    // first shown; where Windows refuses the attribute of version 2004 and later, the older one.
    void frameAskedDarkOrLight_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QList<unsigned long>>("attributes");
        const unsigned long current = toolkit::dwmUseImmersiveDarkMode;
        const unsigned long older = toolkit::dwmUseImmersiveDarkModeBefore2004;
        QTest::newRow("dark") << true << false << QList<unsigned long>{current};
        QTest::newRow("light") << false << false << QList<unsigned long>{current};
        QTest::newRow("dark before 2004") << true << true << QList<unsigned long>{current, older};
        QTest::newRow("light before 2004") << false << true << QList<unsigned long>{current, older};
    }
    void frameAskedDarkOrLight()
    {
        QFETCH(bool, dark);
        QFETCH(bool, refuse);
        QFETCH(QList<unsigned long>, attributes);
        dwmCalls.clear();
        refuseNewAttribute = refuse;
        toolkit::setDwmResolver(&dwmStandIn);
        QWidget window;
        toolkit::setWindowFrameDark(&window, dark);
        QVERIFY(!window.isVisible());
        QCOMPARE(qsizetype(dwmCalls.size()), attributes.size());
        for (qsizetype i = 0; i < attributes.size(); ++i) {
            const DwmCall &call = dwmCalls[std::size_t(i)];
            QCOMPARE(call.window, reinterpret_cast<HWND>(window.winId()));
            QCOMPARE(call.attribute, attributes[i]);
            QCOMPARE(call.value, dark ? TRUE : FALSE);
            QCOMPARE(call.size, static_cast<unsigned long>(sizeof(BOOL)));
        }
    }

    // With the system's own dwmapi.dll (Wine's draws no dark frame), switching a shown window's
    // frame back and forth does no harm and prints nothing.
    void frameWithTheSystemsDwm()
    {
        const KeptWarnings kept;
        {
            GameWindow game;
            toolkit::setWindowFrameDark(&game.window, true);
            toolkit::setWindowFrameDark(&game.window, false);
            game.settle();
            QVERIFY(game.window.isVisible());
        }
        QVERIFY2(kept.isEmpty(), qPrintable(kept.text()));
    }
};

QTEST_MAIN(TestAppearanceWin)
#include "tst_appearance_win.moc"
