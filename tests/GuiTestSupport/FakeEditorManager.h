#pragma once

#include "TorvexSupportCommon/Properties/IEditorManager.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace GuiTest {

// One call of IEditorManager::editProperty: the edit and the flag as they were handed in. The
// pointers are only compared (they may be gone after the call); dataMapAtCall is a copy of
// *dataMap at the time of the call (empty for a null map).
struct EditPropertyCall : TorvexSupportUI::PropertyEdit
{
    bool* cancelled = nullptr;
    QMap<QString, QString> dataMapAtCall;
};

// An editor manager for tests of code that edits properties through editPropertyValue. It
// records every call and answers from a script, in the order the calls come:
//   answer(v)  the call returns v and leaves *cancelled alone;
//   answer(v, entries)  the same, and the dialog writes the entries into *dataMap (when given),
//              as an editor that changes its settings does (the FTP folder chooser);
//   cancel()   the call sets *cancelled (when given) and returns the current value.
// A call with nothing left in the script returns the current value and leaves *cancelled alone
// (what the client's dispatch does for a key it does not know).
//
//   auto* editors = new GuiTest::FakeEditorManager;
//   TorvexSupportUI::IEditorManager::setInstance(editors); // the slot owns it from here on
//   editors->answer("C:/jobs");
//   ... code under test ...
//   QCOMPARE(editors->calls().first().editorKey, "choosefolder");
//
// Installing another manager (or constructing the first GuiLib::IAppProxy) deletes an installed
// one; one destroyed while installed empties the slot. Main thread only.
class FakeEditorManager : public TorvexSupportUI::IEditorManager
{
public:
    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled) override;

    void answer(const QString& value, const QMap<QString, QString>& dataMapEntries = {});
    void cancel();

    const QList<EditPropertyCall>& calls() const { return m_calls; }
    // Scripted answers not used yet; a test that scripted exact calls expects 0.
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    struct Answer
    {
        bool cancel;
        QString value;
        QMap<QString, QString> dataMapEntries;
    };
    QList<Answer> m_answers;
    QList<EditPropertyCall> m_calls;
};

// A fake manager that counts its deletions, for tests of who deletes an installed manager. The
// count is shared: the slot may delete the manager after the test function that made it returned
// (a test's cleanup empties the slot), so it must not live on that function's stack.
//
//   auto deletions = std::make_shared<int>(0);
//   IEditorManager::setInstance(new GuiTest::CountedEditorManager(deletions));
class CountedEditorManager : public FakeEditorManager
{
public:
    explicit CountedEditorManager(std::shared_ptr<int> deletions) : m_deletions(std::move(deletions)) {}
    ~CountedEditorManager() override { ++*m_deletions; }

private:
    std::shared_ptr<int> m_deletions;
};

} // namespace GuiTest
