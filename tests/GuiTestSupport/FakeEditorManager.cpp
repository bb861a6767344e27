#include "tests/GuiTestSupport/FakeEditorManager.h"

namespace GuiTest {

QString FakeEditorManager::editProperty(const QString& editorKey, const QString& currentValue, const QString& title,
                                        const QString& description, bool* cancelled,
                                        QMap<QString, QString>* dataMap, const QString& editorType,
                                        const QString& currentEditor, const QString& contextName,
                                        const QString& propertyTag, const QString& defaultValue,
                                        const QString& propertyName, IPropertyParent* owner, QWidget* parent)
{
    m_calls.append({editorKey, currentValue, title, description, cancelled, dataMap,
                    dataMap ? *dataMap : QMap<QString, QString>(), editorType, currentEditor, contextName,
                    propertyTag, defaultValue, propertyName, owner, parent});
    if (m_answers.isEmpty())
        return currentValue;
    const Answer next = m_answers.takeFirst();
    if (dataMap)
        dataMap->insert(next.dataMapEntries);
    if (!next.cancel)
        return next.value;
    if (cancelled)
        *cancelled = true;
    return currentValue;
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
