// SPDX-License-Identifier: MIT
#include "utils/widgets.h"

#include <QTest>

#include <cmath>

namespace {

using Factory = std::unique_ptr<toolkit::FilledButton> (Widgets::*)(toolkit::Record) const;

toolkit::Record buttonRecord(
    toolkit::Value label, toolkit::Handler handler = [] {})
{
    return {{QStringLiteral("textButton"), std::move(label)},
            {QStringLiteral("onPressed"), std::move(handler)}};
}

double luminance(QColor color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

Q_DECLARE_METATYPE(Factory)

class TestWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonKinds_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QSize>("minimumSize");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("labelPixelSize");
        QTest::newRow("board cell") << &Widgets::btnRaya << QSize(100, 100) << 50.0 << 25;
        QTest::newRow("menu button")
            << &Widgets::buttonMenu << QSize(88, 36) << 5.0 << toolkit::defaultButtonLabelPixelSize;
    }

    void buttonKinds()
    {
        QFETCH(Factory, make);
        QFETCH(QSize, minimumSize);
        QFETCH(qreal, radius);
        QFETCH(int, labelPixelSize);

        int presses = 0;
        const Widgets widgets;
        // An empty label still makes a button of the minimum size that reacts to presses.
        auto button = (widgets.*make)(buttonRecord(QString(), [&presses] { ++presses; }));
        QCOMPARE(button->sizeHint(), minimumSize);
        QCOMPARE(button->style().cornerRadius, radius);
        QCOMPARE(button->font().pixelSize(), labelPixelSize);
        QCOMPARE(button->text(), QString());
        button->resize(button->sizeHint());
        QTest::mouseClick(button.get(), Qt::LeftButton);
        QCOMPARE(presses, 1);

        // Both kinds share one fill; every label reads clearly on it.
        QCOMPARE(button->style().fill, widgets.btnRaya(buttonRecord(QString()))->style().fill);
        QVERIFY2(
            contrast(button->style().label, button->style().fill) >= 4.5,
            qPrintable(QString::number(contrast(button->style().label, button->style().fill))));
    }

    void labelIsShownAndWidensTheButton()
    {
        auto button = Widgets().buttonMenu(buttonRecord(QStringLiteral("3 en raya, otra vez")));
        QCOMPARE(button->text(), QStringLiteral("3 en raya, otra vez"));
        QVERIFY(button->sizeHint().width() > 88);
        QCOMPARE(button->sizeHint().height(), 36);
    }

    void handlerIsTheOneHeldAtThePress()
    {
        QStringList calls;
        auto button
            = Widgets().btnRaya(buttonRecord(QStringLiteral("X"), [&calls] { calls << "first"; }));
        button->resize(button->sizeHint());
        button->parameters().set(u"onPressed", toolkit::Handler([&calls] { calls << "second"; }));
        QTest::mouseClick(button.get(), Qt::LeftButton);
        QCOMPARE(calls, QStringList{"second"});
    }

    void labelThatIsNoStringIsRejected_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::newRow("board cell") << &Widgets::btnRaya;
        QTest::newRow("menu button") << &Widgets::buttonMenu;
    }

    void labelThatIsNoStringIsRejected()
    {
        QFETCH(Factory, make);
        try {
            (Widgets().*make)(buttonRecord(7));
            QFAIL("the label was not rejected");
        } catch (const toolkit::RecordError &error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral(R"(record key "textButton" holds int, expected string)"));
        }
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
