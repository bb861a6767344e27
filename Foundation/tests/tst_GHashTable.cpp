/*
 * Checks a hash table with open addressing, the set of byte strings built in the same style, and
 * the hash functions that feed them. A key's home is its hash modulo the capacity; if that slot is
 * taken, the entry goes to a following one, and each slot counts how many keys have it as their
 * home. The tests choose small keys, so that the slot of each entry can be worked out by hand with
 * capacity 7. A counter in the key's comparison operator shows how far a look-up really searches,
 * and init() resets it before each test.
 */
#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GHashSet.h"
#include "Foundation/Core/GHashTable.h"

#include <QTest>

#include <vector>

namespace {
// A key that hashes to itself and counts how often keys are compared.
int g_comparisons = 0;
// The value is its own hash, so a test decides where a key lands: with capacity 7 the keys 1, 8
// and 15 all have home 1.
struct CountingKey
{
    int value;
};
// Counts before comparing, so unequal keys are counted too.
bool operator==(const CountingKey& a, const CountingKey& b)
{
    ++g_comparisons;
    return a.value == b.value;
}
std::uint32_t gHash(const CountingKey& key)
{
    return static_cast<std::uint32_t>(key.value);
}

using CountingTable = GHashTable<CountingKey, int>;
}

class tst_GHashTable : public QObject
{
    Q_OBJECT
private slots:
    void init() { g_comparisons = 0; }

    // A set of byte strings: capacity 7 for a request of 7, growing when three quarters full;
    // members are equal byte for byte only.
    void hashSetGrowsAndComparesBytes()
    {
        GHashSet set(7);
        QCOMPARE(set.capacity(), 7);
        // "a b" and "a  b" differ by one blank and must stay two members.
        const char* members[] = {"a", "b", "a b", "a  b"};
        for (const char* m : members)
            set.insert(GBuffer(m));
        // A second "a" changes nothing, so the set still has four members and capacity 7.
        set.insert(GBuffer("a"));
        QCOMPARE(set.count(), 4);
        QCOMPARE(set.capacity(), 7);
        // The fifth member makes the set grow from 7 to 23 slots. Its bytes above 127 also check
        // that hashing and comparing cope with such values.
        set.insert(GBuffer("\xe9t\xe9"));
        QCOMPARE(set.count(), 5);
        QCOMPARE(set.capacity(), 23);
        for (const char* m : members)
            QVERIFY(set.contains(GBuffer(m)));
        QVERIFY(set.contains(GBuffer("\xe9t\xe9")));
        QVERIFY(!set.contains(GBuffer("A")));
        QVERIFY(!set.contains(GBuffer("a ")));
        QVERIFY(!set.contains(GBuffer()));
        set.clear();
        QCOMPARE(set.count(), 0);
        QVERIFY(!set.contains(GBuffer("a")));
    }

    // Names numbered in order (a folder of scans) land on as many homes as random keys would: about
    // 76% of 100,000 names on distinct homes of 175,412 slots. The byte hash of GBuffer puts them on
    // 40% (neighbouring homes, which linear probing turns into long runs).
    void spreadHashSpreadsNumberedNames()
    {
        const int capacity = GHashTable<int, int>::capacityFor(100000);
        std::vector<bool> used(std::size_t(capacity), false);
        int homes = 0;
        for (int i = 0; i < 100000; ++i) {
            // Number 42 gives scan_2021_0000042_page.tif: the names have equal length and
            // neighbours mostly differ in one digit, which is hard for a weak hash.
            const QByteArray name = "scan_2021_" + QByteArray::number(i).rightJustified(7, '0') + "_page.tif";
            const std::size_t home = gSpreadHash(name.constData(), std::size_t(name.size())) % std::uint32_t(capacity);
            // Counts a slot the first time it is hit, so the sum is the number of distinct homes.
            homes += used[home] ? 0 : 1;
            used[home] = true;
        }
        // Random keys would reach about 76,000 homes; the bound leaves some margin but is far
        // above the 40,000 of the plain byte hash.
        QVERIFY2(homes > 70000, QByteArray::number(homes).constData());
        // With length 0 the pointer must not matter, even when it is null.
        QCOMPARE(gSpreadHash("", 0), gSpreadHash(nullptr, 0));
        QVERIFY(gSpreadHash("ab", 2) != gSpreadHash("ba", 2));
    }

    void capacityFor_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("capacity");
        // The smallest capacity is 7, even for a request of 0.
        QTest::newRow("0") << 0 << 7;
        QTest::newRow("1") << 1 << 7;
        QTest::newRow("7") << 7 << 7;
        QTest::newRow("8") << 8 << 13;
        QTest::newRow("43853") << 43853 << 43853;
        // Beyond 43853 these rows double it: 2 * 43853 = 87706, and 4 * 43853 = 175412 for the
        // next row.
        QTest::newRow("50000") << 50000 << 87706;
        QTest::newRow("100000") << 100000 << 175412;
    }
    void capacityFor()
    {
        QFETCH(int, wanted);
        QFETCH(int, capacity);
        // The extra parentheses keep the macro from splitting its arguments at the comma between
        // the template parameters.
        QCOMPARE((GHashTable<int, int>::capacityFor(wanted)), capacity);
    }

    void growsWhenThreeQuartersFull()
    {
        GHashTable<int, int> table(7);
        for (int key = 0; key < 4; ++key)
            table.insert(key * 100, key);
        QCOMPARE(table.capacity(), 7);
        // Four entries fit into 7 slots; the fifth makes the table grow. Homes depend on the
        // capacity, so the entries have to be placed anew, and the loop below looks up every one
        // of them.
        table.insert(400, 4);
        QCOMPARE(table.capacity(), 23);
        QCOMPARE(table.count(), 5);
        for (int key = 0; key < 5; ++key) {
            int position;
            QVERIFY(table.find(key * 100, position) >= 0);
            QCOMPARE(table.valueAt(position), key);
        }
    }

    void failedLookupStopsAfterTheHomeChain()
    {
        CountingTable table(7);
        table.insert({1}, 10);
        table.insert({8}, 80); // same home, next free slot
        table.insert({3}, 30);
        table.insert({4}, 40);
        // Counts the keys whose home is slot 1, namely 1 and 8, wherever they are stored.
        QCOMPARE(table.homeCount(1), 2);
        int position = -1;
        // Inserting may compare keys as well, so the count starts again here.
        g_comparisons = 0;
        // A failed look-up gives the complement of the home slot. ~1 is -2, and even home 0 gives
        // a negative result, -1.
        QCOMPARE(table.lookup({15}, position), ~1);
        QCOMPARE(g_comparisons, 2); // 1 and 8 only
        QCOMPARE(position, 5);      // first free slot after the run
    }

    void keyIsFoundPastAnotherHomesEntry()
    {
        CountingTable table(7);
        table.insert({1}, 10);
        table.insert({8}, 80); // lies in slot 2, the home of key 2
        table.insert({2}, 20);
        int position;
        // Slot 2 is taken by key 8, so key 2 went on to slot 3. The look-up must not stop at the
        // foreign entry in its home.
        QCOMPARE(table.lookup({2}, position), 3);
        QCOMPARE(table.valueAt(position), 20);
        // Key 8 lies in slot 2 but belongs to home 1, so it is not counted here.
        QCOMPARE(table.homeCount(2), 1);
    }

    void insertReplacesThePresentValue()
    {
        GHashTable<int, int> table;
        // A negative key checks that its hash still leads to a valid slot.
        table.insert(-1, 1);
        table.insert(-1, 2);
        QCOMPARE(table.count(), 1);
        int position = -1;
        const int found = table.find(-1, position);
        QCOMPARE(found, position);
        QCOMPARE(table.valueAt(position), 2);
        // find() answers a plain -1 for a missing key, not the complement that lookup() gives.
        QCOMPARE(table.find(5, position), -1);
    }

    void copyKeepsLayoutAndOwnsItsEntries()
    {
        GHashTable<GBuffer, GBuffer> source;
        for (const char* key : {"size", "name", "kind", "mode"})
            source.insert(GBuffer(key), GBuffer(key) + GBuffer("-value"));
        GHashTable<GBuffer, GBuffer> copy(source);
        QCOMPARE(copy.capacity(), source.capacity());
        QCOMPARE(copy.count(), source.count());
        // The copy matches slot by slot, including the home counts, so it was not built by
        // inserting the entries again in some other order.
        for (int slot = 0; slot < source.capacity(); ++slot) {
            QCOMPARE(copy.isUsed(slot), source.isUsed(slot));
            QCOMPARE(copy.homeCount(slot), source.homeCount(slot));
        }
        int position;
        QVERIFY(copy.find(GBuffer("name"), position) >= 0);
        // Changing the copy must not reach the source, which is read again below.
        copy.valueAt(position) = GBuffer("changed");
        QVERIFY(source.find(GBuffer("name"), position) >= 0);
        QCOMPARE(source.valueAt(position).c_str(), "name-value");
    }

    void destroyAllKeepsTheStorage()
    {
        GHashTable<GBuffer, GBuffer> table;
        for (int i = 0; i < 10; ++i)
            table.insert(GBuffer(std::int32_t(i)), GBuffer("value"));
        const int capacity = table.capacity();
        table.destroyAll();
        QCOMPARE(table.count(), 0);
        // The capacity stays, so a table that is filled again need not grow once more.
        QCOMPARE(table.capacity(), capacity);
        int position;
        QCOMPARE(table.find(GBuffer("3"), position), -1);
        table.insert(GBuffer("3"), GBuffer("again"));
        QCOMPARE(table.count(), 1);
    }

    void walkVisitsSlotsInOrder()
    {
        GHashTable<int, int> table;
        table.insert(5, 50);
        table.insert(2, 20);
        table.insert(9, 90); // home 2, after 2
        QList<int> keys;
        table.forEach([&keys](int key, int&) { keys << key; });
        // Slot order, not insertion order: 2 lies in slot 2, 9 was pushed on to slot 3 and 5 lies
        // in slot 5.
        QCOMPARE(keys, (QList<int>{2, 9, 5}));
    }
};

QTEST_GUILESS_MAIN(tst_GHashTable)
#include "tst_GHashTable.moc"
