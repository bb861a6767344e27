// The store half of the custom filter tool: the filter files and the id list.
#include "Client/FiltersPane/CustomFilterDialogTool.h"

#include "Client/Shell/ApplicationDataPath.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>
#include <QValidator>

#include <algorithm>

namespace Client09 {

namespace {

const QString kFilterNameAttribute = QStringLiteral("FilterName");
const QString kDocumentType = QStringLiteral("Root");
const QChar kIdSeparator = QLatin1Char(':');

} // namespace

CustomFilterDialogTool::CustomFilterDialogTool(const QString& settingsKey)
    : m_settingsKey(settingsKey)
{
    buildVocabulary();
    loadFilters();
}

CustomFilterDialogTool::~CustomFilterDialogTool()
{
    qDeleteAll(m_kindValidators);
}

// The setting is only read here, not written back, so the id of a missing file leaves the stored
// list with the next storeFilterIds().
void CustomFilterDialogTool::loadFilters()
{
    const QString list = QSettings().value(m_settingsKey, QString()).toString();
    // An unset setting reads as an empty string and gives no ids at all. A braced UUID holds no
    // colon, so the split cannot cut one in two.
    const QStringList ids = list.split(kIdSeparator, Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // An id listed twice is taken once. Without the look into m_unreadable, a repeated bad
        // file would be reported twice and its id stored twice.
        const bool known = m_filterNames.contains(id)
            || std::any_of(m_unreadable.cbegin(), m_unreadable.cend(),
                           [&id](const UnreadableFilter& filter) { return filter.id == id; });
        if (known || !isCustomFilterId(id))
            continue;
        const QString path = filterFilePath(id);
        if (!QFileInfo::exists(path))
            continue;
        FilterFileProblem problem;
        const QDomElement root = readCustomFilterFile(path, &problem);
        if (root.isNull())
            m_unreadable.append({id, path, problem});
        else
            m_filterNames.insert(id, root.attribute(kFilterNameAttribute));
    }
}

QString CustomFilterDialogTool::filterFilePath(const QString& id)
{
    return applicationDataPath() + QLatin1Char('/') + id + QStringLiteral(".xml");
}

// Nothing is reserved: until saveFilter() has written the file, the id is free as far as this
// check can tell. Testing the file rather than m_filterNames also spares files that are not in the
// list.
QString CustomFilterDialogTool::newFilterId() const
{
    QString id;
    do {
        id = QUuid::createUuid().toString(QUuid::WithBraces);
    } while (QFileInfo::exists(filterFilePath(id)));
    return id;
}

QStringList CustomFilterDialogTool::filterIds() const
{
    return m_filterNames.keys();
}

QString CustomFilterDialogTool::filterName(const QString& id) const
{
    return m_filterNames.value(id);
}

bool CustomFilterDialogTool::nameExists(const QString& name) const
{
    // Dereferencing a QMap iterator gives the value, so this compares names, not ids, exactly and
    // with case.
    return std::find(m_filterNames.cbegin(), m_filterNames.cend(), name) != m_filterNames.cend();
}

QString CustomFilterDialogTool::copyName(const QString& name) const
{
    // With "A" and "A [Copy]" taken, a copy of "A" becomes "A [Copy][Copy]". The candidate grows
    // on each turn and the names are finite, so the loop ends.
    QString candidate = name + QStringLiteral(" [Copy]");
    while (nameExists(candidate))
        candidate += QStringLiteral("[Copy]");
    return candidate;
}

bool CustomFilterDialogTool::saveFilter(const QString& id, const QDomDocument& document)
{
    if (!isCustomFilterId(id))
        return false;
    const QString name = document.documentElement().attribute(kFilterNameAttribute);
    QByteArray bytes;
    // The bytes are made first, so a document that nests too deep fails before the existing file
    // is touched.
    if (!customFilterFileBytes(document, &bytes) || !QVCore::BaseFileHandler::GetInstance()->saveFile(bytes, filterFilePath(id)))
        return false;
    emit CustomFilterDataChanged(id);
    m_filterNames.insert(id, name);
    // The new file replaces the unusable one. If the entry stayed, storeFilterIds() would write
    // the id twice, once from each collection.
    m_unreadable.erase(std::remove_if(m_unreadable.begin(), m_unreadable.end(),
                                      [&id](const UnreadableFilter& filter) { return filter.id == id; }),
                       m_unreadable.end());
    storeFilterIds();
    return true;
}

bool CustomFilterDialogTool::duplicateFilter(const QString& id, QString& newId, QString& newName)
{
    newName = copyName(filterName(id));
    newId = newFilterId();
    // A filter that cannot be read is not copied: an empty copy would only lose its rules.
    QDomElement root;
    // An unknown id leaves the root null and ends in the same refusal as a file that has become
    // unreadable since loading.
    if (m_filterNames.contains(id))
        root = loadCustomFilterFile(filterFilePath(id));
    if (root.isNull())
        return false;
    root.setAttribute(kFilterNameAttribute, newName);
    QDomDocument document(kDocumentType);
    // The element comes from another document, so the new one gets its own copy. The copy is deep,
    // because a shallow one would keep the name and leave out the rules.
    document.appendChild(document.importNode(root, true));
    return saveFilter(newId, document);
}

void CustomFilterDialogTool::removeFilters(const QStringList& ids)
{
    // remove() returns 0 for an unknown or repeated id, so each file is deleted at most once. The
    // setting is written once, after the loop.
    for (const QString& id : ids) {
        // Only known filters: any other id could name a file that is not ours to delete.
        if (m_filterNames.remove(id) > 0)
            QFile::remove(filterFilePath(id));
    }
    storeFilterIds();
}

void CustomFilterDialogTool::storeFilterIds() const
{
    QStringList ids = m_filterNames.keys();
    for (const UnreadableFilter& filter : m_unreadable)
        ids.append(filter.id);
    // The keys come sorted, but the unreadable ids are appended behind them: a, c and then b are
    // stored as a:b:c.
    std::sort(ids.begin(), ids.end());
    QSettings().setValue(m_settingsKey, ids.join(kIdSeparator));
}

} // namespace Client09
