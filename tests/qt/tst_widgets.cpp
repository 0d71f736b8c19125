// SPDX-License-Identifier: MIT
#include "toolkit/screen/widget_tree.h"
#include "toolkit/widgets/button.h"
#include "utils/widgets.h"

#include <QLabel>
#include <QTest>

#include <cmath>

namespace {

using Factory = toolkit::Element (Widgets::*)(toolkit::Record) const;

// The reference points into the element, so the element must outlive it. A temporary will do only
// within a single expression.
const toolkit::ButtonStyle &styleOf(const toolkit::Element &element)
{
    // A null result means the element has some other look. The throw then fails the test with a
    // clear message instead of reading through a null pointer.
    const auto *button = element.as<toolkit::ButtonElement>();
    if (!button)
        throw std::logic_error("the element is no button");
    return button->style;
}

// The widget made from a button's description, in a host window of its own.
struct ShownButton
{
    // Takes the element by value, so a caller that passes a named element keeps its own copy, and
    // references into that copy stay valid.
    explicit ShownButton(toolkit::Element element)
        : tree(&host)
    {
        tree.show(std::move(element));
        // No layout sizes the host's child here, so the button gets its preferred size by hand.
        // QTest::mouseClick presses the widget's centre, which is then inside the button as a user
        // would see it.
        widget().resize(widget().sizeHint());
    }
    // The cast is unchecked: only an element whose root widget is a FilledButton may be given to
    // this struct.
    toolkit::FilledButton &widget() { return *static_cast<toolkit::FilledButton *>(tree.root()); }

    // Declared before the tree because the tree is built on its address. Members are destroyed in
    // reverse, so the tree goes first, while the host still exists.
    QWidget host;
    toolkit::WidgetTree tree;
};

// The label is a Value rather than a string so that tests can also pass a wrong type, such as the
// int 7.
toolkit::Record buttonRecord(
    toolkit::Value label, toolkit::Handler handler = [] {})
{
    return {{QStringLiteral("textButton"), std::move(label)},
            {QStringLiteral("onPressed"), std::move(handler)}};
}

toolkit::Element text(QString words)
{
    return {.look = toolkit::TextElement{.text = std::move(words)}};
}

// Builds the element directly, without the Widgets factories, so a bad label gets as far as
// WidgetTree::show. The name is what findChild later looks the button up by.
toolkit::Element button(toolkit::Value label)
{
    return {.look = toolkit::ButtonElement{.parameters = buttonRecord(std::move(label))},
            .name = QStringLiteral("button")};
}

toolkit::Element stack(std::vector<toolkit::Element> children)
{
    return {.look = toolkit::StackElement{}, .children = std::move(children)};
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright it looks. Black gives 0 and white gives 1.
double luminance(QColor color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// WCAG contrast ratio, the same whichever colour comes first. Equal colours give 1; black and
// white give 1.05 / 0.05 = 21.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// QTest data columns travel as QVariant, so addColumn and QFETCH need both types known to the
// meta-type system.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(toolkit::Element)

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
        // A radius of 50 is half of the 100-pixel side, so at its minimum size the cell is a
        // circle.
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
        const toolkit::Element element
            = (widgets.*make)(buttonRecord(QString(), [&presses] { ++presses; }));
        const toolkit::ButtonStyle &style = styleOf(element);
        QCOMPARE(style.minimumSize, minimumSize);
        QCOMPARE(style.cornerRadius, radius);
        QCOMPARE(style.labelPixelSize, labelPixelSize);

        ShownButton button(element);
        QCOMPARE(button.widget().sizeHint(), minimumSize);
        QCOMPARE(button.widget().font().pixelSize(), labelPixelSize);
        QCOMPARE(button.widget().text(), QString());
        QTest::mouseClick(&button.widget(), Qt::LeftButton);
        QCOMPARE(presses, 1);

        // Both kinds share one fill; every label reads clearly on it.
        QCOMPARE(style.fill, styleOf(widgets.btnRaya(buttonRecord(QString()))).fill);
        // 4.5 is the WCAG AA minimum for text of normal size.
        QVERIFY2(contrast(style.label, style.fill) >= 4.5,
                 qPrintable(QString::number(contrast(style.label, style.fill))));
    }

    void labelIsShownAndWidensTheButton()
    {
        ShownButton button(
            Widgets().buttonMenu(buttonRecord(QStringLiteral("3 en raya, otra vez"))));
        QCOMPARE(button.widget().text(), QStringLiteral("3 en raya, otra vez"));
        QVERIFY(button.widget().sizeHint().width() > 88);
        QCOMPARE(button.widget().sizeHint().height(), 36);
    }

    void handlerIsTheOneHeldAtThePress()
    {
        QStringList calls;
        ShownButton button(
            Widgets().btnRaya(buttonRecord(QStringLiteral("X"), [&calls] { calls << "first"; })));
        // Changes the record of the button already shown, with no new show(). Only a handler
        // looked up at the press, not one copied when the button was made, yields "second".
        button.widget().parameters().set(u"onPressed",
                                         toolkit::Handler([&calls] { calls << "second"; }));
        QTest::mouseClick(&button.widget(), Qt::LeftButton);
        QCOMPARE(calls, QStringList{"second"});

        // A later description of the same button brings its own record, and its handler.
        toolkit::Element later
            = Widgets().btnRaya(buttonRecord(QStringLiteral("O"), [&calls] { calls << "third"; }));
        // A button replacing a button is updated in place, so madeAfresh is false.
        QVERIFY(!button.tree.show(std::move(later)).madeAfresh);
        QCOMPARE(button.widget().text(), QStringLiteral("O"));
        QTest::mouseClick(&button.widget(), Qt::LeftButton);
        QCOMPARE(calls, (QStringList{"second", "third"}));
    }

    // A description rejected while its widgets are made leaves the screen shown before it whole
    // and nothing of its own behind, and the next description is shown as if it had never come.
    void rejectedDescriptionLeavesTheShownScreen_data()
    {
        QTest::addColumn<toolkit::Element>("rejected");
        // The valid text comes before the faulty gap, so a widget may already have been made when
        // the rejection comes, and it must be cleaned up.
        QTest::newRow("a gap outside a column, after a text")
            << stack({text(QStringLiteral("made")), {.look = toolkit::GapElement{.height = 4}}});
        QTest::newRow("a row outside a column, deep within")
            << stack({stack({text(QStringLiteral("made")),
                             button(QStringLiteral("made")),
                             {.look = toolkit::RowElement{}}})});
        // The same kinds and names as shown, which would otherwise be updated in place.
        QTest::newRow("a label that is no string")
            << stack({text(QStringLiteral("later")), button(7)});
    }

    void rejectedDescriptionLeavesTheShownScreen()
    {
        QFETCH(toolkit::Element, rejected);
        QWidget host;
        // The host has to be on screen: isVisible() below is true only if the parents are visible
        // too.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Held by pointer so that the tree can be destroyed before the host, which the last check
        // depends on.
        auto tree = std::make_unique<toolkit::WidgetTree>(&host);
        tree->show(stack({text(QStringLiteral("before")), button(QStringLiteral("X"))}));
        // QPointer turns null when the widget is deleted, which lets the test see later that the
        // old root is gone.
        const QPointer<QWidget> shown = tree->root();
        shown->show();
        // Compared by address afterwards, so a leftover, missing or recreated widget shows up even
        // if it looks the same.
        const QList<QWidget *> widgets = host.findChildren<QWidget *>();

        QVERIFY_THROWS_EXCEPTION(std::logic_error, tree->show(rejected));
        QCOMPARE(tree->root(), shown.data());
        QVERIFY(shown->isVisible());
        QVERIFY(host.findChildren<QWidget *>() == widgets);
        QCOMPARE(shown->findChild<QLabel *>()->text(), QStringLiteral("before"));
        QCOMPARE(shown->findChild<QAbstractButton *>(QStringLiteral("button"))->text(),
                 QStringLiteral("X"));

        QVERIFY(tree->show(text(QStringLiteral("after"))).madeAfresh);
        // Checked without running the event loop, so the old root must be deleted by the time
        // show() returns, not merely scheduled for deletion.
        QVERIFY(!shown);
        tree.reset();
        QVERIFY(host.findChildren<QWidget *>().isEmpty());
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
            // The int 7 is rejected by the factory call itself, before any widget exists, and the
            // message names the key, the type held and the type expected.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral(R"(record key "textButton" holds int, expected string)"));
        }
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
