// The slot of a replaceable process-wide object: replacing deletes, re-installing keeps, and an
// object that is destroyed leaves the slot.
#include "Foundation/Core/GInstanceSlot.h"

#include <QTest>

namespace {

class Tracked
{
public:
    // The counter belongs to the test and must outlive the object, because the destructor writes
    // to it.
    explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
    ~Tracked() { ++*m_destroyed; }

private:
    int* m_destroyed;
};

} // namespace

class tst_GInstanceSlot : public QObject
{
    Q_OBJECT

private slots:
    void replacingDeletesThePredecessor();
    void installingTheSameObjectKeepsIt();
    void releaseEmptiesOnlyForTheInstalledObject();
};

void tst_GInstanceSlot::replacingDeletesThePredecessor()
{
    int firstGone = 0;
    int secondGone = 0;
    GInstanceSlot<Tracked> slot;
    auto* first = new Tracked(&firstGone);
    slot.install(first);
    auto* second = new Tracked(&secondGone);
    slot.install(second);
    // The first object is already gone when install returns; deletion is not put off until the
    // slot itself goes.
    QCOMPARE(firstGone, 1);
    QCOMPARE(slot.get(), second);
    // Installing null deletes the current object too and leaves the slot empty.
    slot.install(nullptr);
    QCOMPARE(secondGone, 1);
    QVERIFY(!slot.get());
}

void tst_GInstanceSlot::installingTheSameObjectKeepsIt()
{
    int gone = 0;
    GInstanceSlot<Tracked> slot;
    auto* object = new Tracked(&gone);
    slot.install(object);
    // Without a check for the same pointer, this call would delete the object and then keep a
    // dangling pointer to it.
    slot.install(object);
    QCOMPARE(gone, 0);
    QCOMPARE(slot.get(), object);
    slot.install(nullptr);
}

void tst_GInstanceSlot::releaseEmptiesOnlyForTheInstalledObject()
{
    int gone = 0;
    GInstanceSlot<Tracked> slot;
    // These objects live on the stack, so release must let go without deleting. Both share one
    // counter, which has to stay 0.
    Tracked installed(&gone);
    Tracked other(&gone);
    slot.install(&installed);
    slot.release(&other);
    QCOMPARE(slot.get(), &installed);
    slot.release(&installed);
    QVERIFY(!slot.get());
    QCOMPARE(gone, 0);
}

QTEST_GUILESS_MAIN(tst_GInstanceSlot)
#include "tst_GInstanceSlot.moc"
