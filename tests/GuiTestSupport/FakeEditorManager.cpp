/*
 * Answers property edits from a queue of scripted answers, first in, first out, and logs each
 * call.
 */
#include "tests/GuiTestSupport/FakeEditorManager.h"

namespace GuiTest {

QString FakeEditorManager::editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled)
{
    // The map is copied before the scripted entries go into it below, so dataMapAtCall shows it as
    // the caller passed it.
    m_calls.append({edit, cancelled, edit.dataMap ? *edit.dataMap : QMap<QString, QString>()});
    if (m_answers.isEmpty())
        return edit.currentValue;
    const Answer next = m_answers.takeFirst();
    if (edit.dataMap)
        edit.dataMap->insert(next.dataMapEntries);
    if (!next.cancel)
        return next.value;
    if (cancelled)
        *cancelled = true;
    return edit.currentValue;
}

void FakeEditorManager::answer(const QString& value, const QMap<QString, QString>& dataMapEntries)
{
    m_answers.append({false, value, dataMapEntries});
}

void FakeEditorManager::cancel()
{
    m_answers.append({true, QString(), {}});
}

} // namespace GuiTest
