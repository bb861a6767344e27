// The process-wide editor manager: installing replaces (deleting the one before), installing the
// same one again keeps it, and a manager destroyed while installed leaves the slot empty.
#include "tests/GuiTestSupport/FakeEditorManager.h"

#include <QTest>

#include <memory>

using GuiTest::CountedEditorManager;
using TorvexSupportUI::IEditorManager;

namespace {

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
    auto firstGone = std::make_shared<int>(0);
    auto secondGone = std::make_shared<int>(0);
    auto* first = new CountedEditorManager(firstGone);
    IEditorManager::setInstance(first);
    QCOMPARE(IEditorManager::instance(), first);
    auto* second = new CountedEditorManager(secondGone);
    IEditorManager::setInstance(second);
    QCOMPARE(*firstGone, 1);
    QCOMPARE(*secondGone, 0);
    QCOMPARE(IEditorManager::instance(), second);
}

void tst_EditorManager::installingTheSameOneKeepsIt()
{
    auto gone = std::make_shared<int>(0);
    auto* manager = new CountedEditorManager(gone);
    IEditorManager::setInstance(manager);
    IEditorManager::setInstance(manager);
    QCOMPARE(*gone, 0);
    QCOMPARE(IEditorManager::instance(), manager);
}

void tst_EditorManager::destroyedManagerEmptiesTheSlot()
{
    auto gone = std::make_shared<int>(0);
    auto* manager = new CountedEditorManager(gone);
    IEditorManager::setInstance(manager);
    delete manager;
    QCOMPARE(*gone, 1);
    verifySlotEmpty();

    auto nextGone = std::make_shared<int>(0);
    IEditorManager::setInstance(new CountedEditorManager(nextGone));
    QCOMPARE(*gone, 1);
    QCOMPARE(*nextGone, 0);
}

QTEST_GUILESS_MAIN(tst_EditorManager)
#include "tst_EditorManager.moc"
