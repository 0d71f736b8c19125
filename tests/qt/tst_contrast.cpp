// SPDX-License-Identifier: MIT
// Every colour scheme reads clearly: the contrast of each element, measured from the pixels of the
// window as it is painted, not from the colours it was given.

#include "appearance_source.h"
#include "game_window.h"
#include "toolkit/desktop/console.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel))
        + 0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    // Values, not std::minmax: its pair of references would outlive the temporaries it names.
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

std::vector<QRgb> pixelsIn(const QImage &image, const QRect &area)
{
    std::vector<QRgb> pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            pixels.push_back(image.pixel(x, y));
    }
    if (pixels.empty())
        throw std::logic_error("an empty area");
    return pixels;
}

// The background of an area: the pixel of median luminance, since text or a line covers less of
// it than what lies behind.
QRgb background(const QImage &image, const QRect &area)
{
    std::vector<QRgb> pixels = pixelsIn(image, area);
    std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end(),
                     [](QRgb a, QRgb b) { return luminance(a) < luminance(b); });
    return pixels[pixels.size() / 2];
}

// The contrast of what is drawn in an area against its background: the pixel that stands out
// most is the drawing's own colour (the rest of its edge is blended by antialiasing).
double contrastWithin(const QImage &image, const QRect &area)
{
    const QRgb behind = background(image, area);
    double most = 1;
    for (const QRgb pixel : pixelsIn(image, area))
        most = std::max(most, contrast(pixel, behind));
    return most;
}

// Windows' high contrast themes as Qt's palette holds them there: the window, buttons and
// tooltips in one colour with their text in another, and the highlight with its text.
QPalette highContrast(QColor back, QColor text, QColor highlight, QColor highlightedText)
{
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, back);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Button, back);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedText);
        palette.setColor(group, QPalette::ToolTipBase, back);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    return palette;
}

// Windows' "High Contrast Black".
QPalette highContrastBlack()
{
    return highContrast(QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0xFF),
                        QColor(0x1A, 0xEB, 0xFF), QColor(0x00, 0x00, 0x00));
}

// Windows' "High Contrast White".
QPalette highContrastWhite()
{
    return highContrast(QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00),
                        QColor(0x37, 0x00, 0x6E), QColor(0xFF, 0xFF, 0xFF));
}

// The tooltip on screen, if one is.
QWidget *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"qtooltip_label" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

    std::ostringstream m_console;
    std::optional<toolkit::ConsoleRedirect> m_redirect;
    QStringList m_table;
    QPalette m_toolTips;

private Q_SLOTS:
    void initTestCase() { m_toolTips = QToolTip::palette(); }
    void init() { m_redirect.emplace(m_console); }
    void cleanup()
    {
        m_redirect.reset();
        QToolTip::hideText();
        QApplication::setPalette(QPalette());
        QToolTip::setPalette(m_toolTips);
    }
    void cleanupTestCase() { qInfo("%s", qPrintable(m_table.join(u'\n'))); }

    void everyElementReadsClearly_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QPalette>("system");
        const QPalette usual = QApplication::palette();
        QTest::newRow("light") << "light" << usual;
        QTest::newRow("dark") << "dark" << usual;
        QTest::newRow("high contrast, dark") << "contrast" << usual;
        QTest::newRow("high contrast, light") << "contrast-light" << usual;
        QTest::newRow("Windows, High Contrast Black") << "system" << highContrastBlack();
        QTest::newRow("Windows, High Contrast White") << "system" << highContrastWhite();
    }

    void everyElementReadsClearly()
    {
        QFETCH(QString, scheme);
        QFETCH(QPalette, system);
        // As the platform gives them: Qt keeps the tooltips' palette apart from the rest.
        QApplication::setPalette(system);
        QToolTip::setPalette(system);
        TestAppearanceSource appearance;
        toolkit::Appearance settings = schemeNamed(scheme);
        settings.animations = false; // the menu is open at once
        appearance.set(settings);
        GameWindow game(QSize(), &appearance);

        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));

        // X wins along the top row; the pointer leaves, the keyboard brings the focus ring, which
        // goes to cell 9.
        for (const char *cell : {"btn1", "btn4", "btn2", "btn5", "btn3"})
            game.click(QString::fromLatin1(cell));
        QTest::mouseMove(game.window.windowHandle(), QPoint(game.window.width() - 40, 150));
        game.find(QStringLiteral("btn9"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(game.window.windowHandle(), Qt::Key_Shift);
        game.settle();
        QCOMPARE(QApplication::focusWidget(), game.find(QStringLiteral("btn9")));
        const QImage board = game.window.grab().toImage();
        if (const QString folder = qEnvironmentVariable("CONTRAST_GRABS"); !folder.isEmpty())
            board.save(QStringLiteral("%1/%2.png")
                           .arg(folder, QString::fromLatin1(QTest::currentDataTag())));

        const auto area = [&game](const QString &name, QMargins inset = {}) {
            QWidget *widget = game.find(name);
            return QRect(widget->mapTo(&game.window, QPoint(0, 0)), widget->size()) - inset;
        };
        const QRect first = area(QStringLiteral("btn1"));
        const QRect ninth = area(QStringLiteral("btn9"));
        const int middle = first.center().y();
        // The cell's outermost colour (its border or its fill) just inside its leftmost point,
        // against the page just outside it.
        const double cellOnPage
            = contrast(background(board, QRect(first.left() + 1, middle - 2, 1, 5)),
                       background(board, QRect(first.left() - 6, middle - 2, 4, 5)));
        const double marks
            = std::min({contrastWithin(board, area(QStringLiteral("btn1"), {30, 30, 30, 30})),
                        contrastWithin(board, area(QStringLiteral("btn4"), {30, 30, 30, 30}))});
        // The ring, 4 px inside the cell's outline, against the fill it runs over.
        const double ring
            = contrastWithin(board, QRect(ninth.left() + 3, ninth.center().y() - 2, 7, 5));

        // The menu icon's tooltip, as a pause of the pointer over the icon brings it.
        QWidget *icon = game.find(QStringLiteral("icono"));
        QHelpEvent pause(QEvent::ToolTip, icon->rect().center(),
                         icon->mapToGlobal(icon->rect().center()));
        QApplication::sendEvent(icon, &pause);
        QTRY_VERIFY(shownToolTip());
        const QImage tip = shownToolTip()->grab().toImage();
        QToolTip::hideText();
        if (const QString folder = qEnvironmentVariable("CONTRAST_GRABS"); !folder.isEmpty())
            tip.save(QStringLiteral("%1/%2-tooltip.png")
                         .arg(folder, QString::fromLatin1(QTest::currentDataTag())));
        // It is of the look: on the page's side of light and dark, not Qt's pale yellow on a dark
        // page; in the system's colours, the system's tooltip colours.
        const QRgb tipBackground = background(tip, tip.rect());
        const QRgb page = background(board, QRect(board.width() - 44, 146, 8, 8));
        QVERIFY2(contrast(tipBackground, page) < 3,
                 qPrintable(QStringLiteral("a tooltip of #%1 on a page of #%2")
                                .arg(tipBackground & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                .arg(page & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
        if (settings.systemColors)
            QCOMPARE(QColor(tipBackground),
                     system.color(QPalette::Inactive, QPalette::ToolTipBase));

        game.click(QStringLiteral("icono"));
        QVERIFY(game.frame().isSideMenuOpen());
        const QImage menu = game.window.grab().toImage();

        const bool high = settings.highContrast;
        const double text = high ? 7 : 4.5;
        const struct
        {
            const char *element;
            double measured;
            double least;
        } rows[] = {
            {"title", contrastWithin(board, area(QStringLiteral("texthome"))), text},
            {"marks on their cells", marks, text},
            {"winner message",
             contrastWithin(board, area(QStringLiteral("resultText"), {0, 0, 0, 40})), text},
            {"menu label",
             contrastWithin(menu, area(QStringLiteral("buttonMenu"), {10, 11, 10, 11})), text},
            {"cells on the page", cellOnPage, 3},
            {"focus ring on its cell", ring, 3},
            {"menu icon on the page", contrastWithin(board, area(QStringLiteral("icono"))), 3},
            {"tooltip", contrastWithin(tip, tip.rect()), text},
        };
        QString line = QStringLiteral("| %1 |").arg(QString::fromLatin1(QTest::currentDataTag()));
        for (const auto &row : rows) {
            line += QStringLiteral(" %1 |").arg(row.measured, 0, 'f', 1);
            QVERIFY2(row.measured >= row.least,
                     qPrintable(QStringLiteral("%1: %2:1, less than %3:1")
                                    .arg(QString::fromLatin1(row.element))
                                    .arg(row.measured, 0, 'f', 2)
                                    .arg(row.least)));
        }
        m_table << line;
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
