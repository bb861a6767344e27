/*
 * Checks the growth of GTable, its searching and removal, and above all that walks stay correct
 * while the table changes. A GTableIterator starts before the first element, so next() has to
 * succeed before index() is used. Edits to the table correct the position of the walks running on
 * it, including nested ones, and destroying the table ends them. The last tests use elements that
 * own memory or point to objects.
 */
#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GTable.h"

#include <QTest>

#include <memory>

namespace {
// Adds one to the caller's counter when destroyed, so that a test can count deletions after the
// objects are gone. The counter must outlive them.
struct Owned
{
    explicit Owned(int* deletions) : deletions(deletions) {}
    virtual ~Owned() { ++*deletions; }
    int* deletions;
};

void fill(GTable<int>& table, std::initializer_list<int> values)
{
    for (int value : values)
        table.Append(value);
}
}

class tst_GTable : public QObject
{
    Q_OBJECT
private slots:
    // Room is made for 2 elements at the first insertion and then doubled when full: the third
    // gives 4, the fifth 8. An empty table has no storage.
    void capacityDoublesFromTwo_data()
    {
        QTest::addColumn<int>("insertions");
        QTest::addColumn<int>("capacity");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("first") << 1 << 2;
        QTest::newRow("second") << 2 << 2;
        QTest::newRow("third") << 3 << 4;
        QTest::newRow("fifth") << 5 << 8;
    }
    void capacityDoublesFromTwo()
    {
        QFETCH(int, insertions);
        QFETCH(int, capacity);
        GTable<int> table;
        for (int i = 0; i < insertions; ++i)
            table.InsertAt(0, i);
        QCOMPARE(table.capacity(), capacity);
        QCOMPARE(table.count(), insertions);
    }

    // A walk over 1, 2, 3 that edits the table while it is on element 2.
    void walkSurvivesEdits_data()
    {
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QList<int>>("visited");
        QTest::addColumn<QList<int>>("remaining");
        QTest::newRow("remove current") << false << "remove 2" << QList<int>{1, 2, 3} << QList<int>{1, 3};
        QTest::newRow("remove earlier") << false << "remove 1" << QList<int>{1, 2, 3} << QList<int>{2, 3};
        QTest::newRow("remove next") << false << "remove 3" << QList<int>{1, 2} << QList<int>{1, 2};
        QTest::newRow("append") << false << "append 4" << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4};
        QTest::newRow("insert before") << false << "insert 9 at 0" << QList<int>{1, 2, 3} << QList<int>{9, 1, 2, 3};
        QTest::newRow("insert after") << false << "insert 9 at 2" << QList<int>{1, 2, 9, 3} << QList<int>{1, 2, 9, 3};
        // The new 9 takes the place of the removed 2, a position the walk has already passed, so 3
        // comes next and 9 is not visited.
        QTest::newRow("remove current, insert in its place")
            << false << "remove 2, insert 9 at 1" << QList<int>{1, 2, 3} << QList<int>{1, 9, 3};
        QTest::newRow("remove all") << false << "remove all" << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("reverse, remove current") << true << "remove 2" << QList<int>{3, 2, 1} << QList<int>{1, 3};
        QTest::newRow("reverse, remove next") << true << "remove 1" << QList<int>{3, 2} << QList<int>{2, 3};
        QTest::newRow("reverse, remove earlier") << true << "remove 3" << QList<int>{3, 2, 1} << QList<int>{1, 2};
        // A reverse walk still has index 0 ahead of it when 9 is put there, so 9 is visited last.
        QTest::newRow("reverse, insert before") << true << "insert 9 at 0" << QList<int>{3, 2, 1, 9} << QList<int>{9, 1, 2, 3};
        QTest::newRow("reverse, remove all") << true << "remove all" << QList<int>{3, 2} << QList<int>{};
    }
    void walkSurvivesEdits()
    {
        QFETCH(bool, reverse);
        QFETCH(QString, edit);
        QFETCH(QList<int>, visited);
        QFETCH(QList<int>, remaining);
        GTable<int> table;
        fill(table, {1, 2, 3});
        QList<int> seen;
        GTableIterator walk(table, reverse ? GTableIterator::Reverse : GTableIterator::Forward);
        while (walk.next()) {
            // The index is asked for again at each step because an edit may have moved it.
            const int value = table[walk.index()];
            seen << value;
            // The edit runs only on element 2, and so only once; otherwise the append row would
            // add a new element at each step.
            if (value != 2)
                continue;
            // Steps are separated by ", ". In "remove 2" the number is a value, found through
            // Find; in "insert 9 at 1" the value comes first and the index last.
            for (const QString& step : edit.split(", ")) {
                const QStringList words = step.split(' ');
                if (words[0] == "remove" && words[1] == "all")
                    table.RemoveAll();
                else if (words[0] == "remove")
                    table.RemoveAt(table.Find(words[1].toInt()));
                else if (words[0] == "append")
                    table.Append(words[1].toInt());
                else
                    table.InsertAt(words[3].toInt(), words[1].toInt());
            }
        }
        QCOMPARE(seen, visited);
        QList<int> left;
        for (int i = 0; i < table.count(); ++i)
            left << table[i];
        QCOMPARE(left, remaining);
    }

    void nestedWalksAreEachCorrected()
    {
        GTable<int> table;
        fill(table, {1, 2, 3});
        GTableIterator outer(table);
        QVERIFY(outer.next());
        QVERIFY(outer.next()); // on 2
        {
            GTableIterator inner(table);
            QVERIFY(inner.next()); // on 1
            // Removes the element the inner walk is on and one before the outer walk's. The inner
            // walk must go on to 2, now at index 0, and the outer one, still on 2, must go on to
            // 3.
            table.RemoveAt(0);
            QVERIFY(inner.next());
            QCOMPARE(table[inner.index()], 2);
        }
        QVERIFY(outer.next());
        QCOMPARE(table[outer.index()], 3);
    }

    void destroyingTheTableEndsTheWalk()
    {
        auto table = std::make_unique<GTable<int>>();
        fill(*table, {1, 2});
        GTableIterator walk(*table);
        QVERIFY(walk.next());
        table.reset();
        QVERIFY(!walk.next());
        // After its table is gone the walk reports -1, so its index can no longer be used for an
        // element.
        QCOMPARE(walk.index(), -1);
    } // the walk leaves the freed table alone

    void removeAtOutsideIsIgnored_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 3;
    }
    void removeAtOutsideIsIgnored()
    {
        QFETCH(int, index);
        GTable<int> table;
        fill(table, {1, 2, 3});
        table.RemoveAt(index);
        QCOMPARE(table.count(), 3);
    }

    // Without a walk, Find gives the first match, index 0. Once a walk stands on the second 5, it
    // gives that index, 2. For a value the walk is not on, the search covers the table as before,
    // and -1 means not found.
    void findPrefersTheRunningWalk()
    {
        GTable<int> table;
        fill(table, {5, 7, 5});
        QCOMPARE(table.Find(5), 0);
        GTableIterator walk(table);
        while (walk.next() && walk.index() < 2) {
        }
        QCOMPARE(table.Find(5), 2);
        QCOMPARE(table.Find(7), 1);
        QCOMPARE(table.Find(8), -1);
    }

    void appendMany()
    {
        const int values[] = {1, 2, 3, 4, 5};
        GTable<int> table;
        table.Append(0);
        table.AppendMany(values, 5);
        QCOMPARE(table.count(), 6);
        // Appending many makes room for exactly what is needed: 1 + 5 = 6, where doubling from 2
        // would have given 8.
        QCOMPARE(table.capacity(), 6);
        QCOMPARE(table[5], 5);

        GTableIterator walk(table);
        int visited = 0;
        while (walk.next()) {
            // Appends only on the first visit, as the walk would otherwise have no end. It then
            // sees the 6 elements and the 2 new ones.
            if (visited++ == 0)
                table.AppendMany(values, 2);
        }
        QCOMPARE(visited, 8);
    }

    void buffersAreFreedAndCopiedSafely()
    {
        GTable<GBuffer> table;
        table.Append(GBuffer("first"));
        table.Append(GBuffer("second"));
        table.Append(table[0]); // grows while the value lies in the old storage
        QCOMPARE(table.capacity(), 4);
        QCOMPARE(table[2].c_str(), "first");
        table.RemoveAt(0);
        QCOMPARE(table[0].c_str(), "second");
        table.RemoveAll();
        QCOMPARE(table.count(), 0);
    }

    // The table holds plain pointers, so the objects are freed by DeleteAll, which also empties
    // the table and leaves no dangling pointers in it.
    void deleteAllDeletesOwnedObjects()
    {
        int deletions = 0;
        GTable<Owned*> table;
        for (int i = 0; i < 3; ++i)
            table.Append(new Owned(&deletions));
        table.DeleteAll();
        QCOMPARE(deletions, 3);
        QCOMPARE(table.count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_GTable)
#include "tst_GTable.moc"
