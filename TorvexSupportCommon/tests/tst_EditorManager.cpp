// The process-wide editor manager: installing replaces (deleting the one before), installing the
// same one again keeps it, and a manager destroyed while installed leaves the slot empty.
#include "tests/GuiTestSupport/FakeEditorManager.h"

#include <QTest>

using GuiTest::FakeEditorManager;
using TorvexSupportUI::IEditorManager;

namespace {

class TrackedManager : public FakeEditorManager
{
public:
    explicit TrackedManager(int* destroyed) : m_destroyed(destroyed) {}
    ~TrackedManager() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

void verifySlotEmpty()
{
#ifdef QT_NO_DEBUG
    QVERIFY(!IEditorManager::instance());
#endif
    // Debug builds assert on an empty slot; there the next install proves it (no second delete).
}

} // namespace

class tst_EditorManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { IEditorManager::setInstance(nullptr); }

    void installingAnotherDeletesTheOneBefore();
    void installingTheSameOneKeepsIt();
    void destroyedManagerEmptiesTheSlot();
};

void tst_EditorManager::installingAnotherDeletesTheOneBefore()
{
    int firstGone = 0;
    int secondGone = 0;
    auto* first = new TrackedManager(&firstGone);
    IEditorManager::setInstance(first);
    QCOMPARE(IEditorManager::instance(), first);
    auto* second = new TrackedManager(&secondGone);
    IEditorManager::setInstance(second);
    QCOMPARE(firstGone, 1);
    QCOMPARE(secondGone, 0);
    QCOMPARE(IEditorManager::instance(), second);
}

void tst_EditorManager::installingTheSameOneKeepsIt()
{
    int gone = 0;
    auto* manager = new TrackedManager(&gone);
    IEditorManager::setInstance(manager);
    IEditorManager::setInstance(manager);
    QCOMPARE(gone, 0);
    QCOMPARE(IEditorManager::instance(), manager);
}

void tst_EditorManager::destroyedManagerEmptiesTheSlot()
{
    int gone = 0;
    auto* manager = new TrackedManager(&gone);
    IEditorManager::setInstance(manager);
    delete manager;
    QCOMPARE(gone, 1);
    verifySlotEmpty();

    int nextGone = 0;
    IEditorManager::setInstance(new TrackedManager(&nextGone));
    QCOMPARE(gone, 1);
    QCOMPARE(nextGone, 0);
}

QTEST_GUILESS_MAIN(tst_EditorManager)
#include "tst_EditorManager.moc"
