// SPDX-License-Identifier: MIT
#include "toolkit/description/record.h"

#include <QTest>

using toolkit::Record;
using toolkit::RecordError;

// Checks that toolkit::Record gives values back by key and type, and that a wrong read throws
// RecordError with a message naming the key and, for a wrong type, both types.
class TestRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsBackByKey()
    {
        int calls = 0;
        Record record{{QStringLiteral("textButton"), QStringLiteral("X")},
                      {QStringLiteral("onPressed"), toolkit::Handler([&calls] { ++calls; })}};
        QCOMPARE(record.get<QString>(u"textButton"), QStringLiteral("X"));
        // The handler counts through a reference to the local variable, so the count proves that
        // the stored function itself ran.
        record.get<toolkit::Handler>(u"onPressed")();
        QCOMPARE(calls, 1);

        // Setting a key again may change its type: the text "X" gives way to an int.
        record.set(u"textButton", 7);
        QCOMPARE(record.get<int>(u"textButton"), 7);
        QVERIFY(!record.contains(u"marca"));
    }

    void wrongReadsNameKeyAndTypes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing key") << "marca"
                                     << R"(record has no key "marca")";
        QTest::newRow("int read as string") << "valor"
                                            << R"(record key "valor" holds int, expected string)";
    }

    void wrongReadsNameKeyAndTypes()
    {
        QFETCH(QString, key);
        QFETCH(QString, message);
        const Record record{{QStringLiteral("valor"), 3}};
        try {
            record.get<QString>(key);
            // Reached only if get() returns without throwing, which would otherwise pass
            // unnoticed.
            QFAIL("the read was not rejected");
        } catch (const RecordError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
