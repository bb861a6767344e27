/*
 * Builds the rows of the filters tree and keeps their icon and text. A fixed item takes both from
 * a table indexed by its filter type; a custom filter starts from that look, puts its own name
 * over it and owns the rules read from its file. A server item bypasses the table and derives its
 * look from the state of its connection, at construction and again at each call of
 * updateFromConnection.
 */
#include "Client/FiltersPane/FilterItems.h"

#include "Client/FiltersPane/CustomFilterRules.h"
#include "Client/FiltersPane/Filters.h"
#include "Mantlelib/Logging/StaticLocalizeManager.h"

#include <QIcon>
#include <QObject>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Client09 {

namespace {

const QString kImages = QStringLiteral(":/PxClient/Images/");

// A row's position in kTypeLooks is its filter type, so a new type needs its row at the same place
// as its enum value.
struct TypeLook
{
    // Null where typeText takes the name from the log instead.
    const char* text;
    const char* icon;
};

// The fixed items by filter type; the texts translate in the context "QObject". The debug and
// assert types take the log's own names of those message types.
const TypeLook kTypeLooks[] = {
    {QT_TRANSLATE_NOOP("QObject", "Jobs"), "img_JobsFilterGroup.png"},
    {QT_TRANSLATE_NOOP("QObject", "All Jobs"), "img_AllJobsFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "My Jobs"), "img_MyJobsFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Alert Jobs"), "img_AlertJobsFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Active Jobs"), "img_ActiveJobsFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Unknown Filter"), "img_JobsCustomFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Finished Jobs"), "img_FinishedJobsFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Torvex Servers"), "img_ServersFilterGroup.png"},
    {QT_TRANSLATE_NOOP("QObject", "All Servers"), "img_ServersFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Message Type"), "img_MessagesFilterGroup.png"},
    {QT_TRANSLATE_NOOP("QObject", "All types"), "img_MessagesFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Info"), "img_MessagesFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Warning"), "img_MessagesFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Error"), "img_MessagesFilterItem.png"},
    {nullptr, "img_MessagesFilterItem.png"},
    {nullptr, "img_MessagesFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Info & Warning"), "img_MessagesFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Warning & Error"), "img_MessagesFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "All Messages"), "img_JobsFilterItem.png"},
    {QT_TRANSLATE_NOOP("QObject", "Listed Jobs"), "img_JobsFilterItem.png"},
};

// The log's two types are answered before the table is read, since their rows hold no text to
// translate. The index is not checked here; applyTypeLook does that first.
QString typeText(int filterType)
{
    if (filterType == DebugMessagesFilter)
        return QVCore::StaticLocalizeManager::getLocalizedType(QStringLiteral("debug"), QStringLiteral("Logging"));
    if (filterType == AssertMessagesFilter)
        return QVCore::StaticLocalizeManager::getLocalizedType(QStringLiteral("assert"), QStringLiteral("Logging"));
    return QObject::tr(kTypeLooks[filterType].text);
}

} // namespace

// An item made on the tree itself is a top-level row, which FilterDelegate paints as a group bar;
// the constructor below makes a child.
BaseFilterItem::BaseFilterItem(int filterType, QTreeWidget* tree)
    : QTreeWidgetItem(tree, 0)
    , m_filterType(filterType)
{
    applyTypeLook();
}

BaseFilterItem::BaseFilterItem(int filterType, QTreeWidgetItem* parent)
    : QTreeWidgetItem(parent, 0)
    , m_filterType(filterType)
{
    applyTypeLook();
}

// Leaves icon and text unset for a derived class to fill in. ServerFilterItem needs this because
// its filter type is a connection id: an id of 3 would otherwise dress the server as "Alert Jobs".
BaseFilterItem::BaseFilterItem(int filterType, QTreeWidgetItem* parent, OwnLook)
    : QTreeWidgetItem(parent, 0)
    , m_filterType(filterType)
{
}

void BaseFilterItem::applyTypeLook()
{
    // ListedJobsFilter is the last type with a row. A type outside the table keeps an empty icon
    // and text, so this bound has to move when a type is added after it.
    if (m_filterType < 0 || m_filterType > ListedJobsFilter)
        return;
    setIcon(0, QIcon(kImages + QLatin1String(kTypeLooks[m_filterType].icon)));
    setText(0, typeText(m_filterType));
}

QString BaseFilterItem::toolTipText() const
{
    return QString();
}

CustomFilterItem::CustomFilterItem(const QString& id, const QString& name, const QString& filePath,
    QTreeWidgetItem* parent)
    : BaseFilterItem(CustomFilter, parent)
    , m_rules(std::make_unique<CustomFilterRules>(filePath))
    , m_filterId(id)
{
    // The base constructor has already applied the look of the type; only its text is replaced,
    // the icon stays.
    setText(0, name);
}

// Defined here because deleting the rules through the unique_ptr needs the complete
// CustomFilterRules.
CustomFilterItem::~CustomFilterItem() = default;

QString CustomFilterItem::toolTipText() const
{
    return QObject::tr("Custom filter item created by the user");
}

// Reads the file into the same rules object, so a pointer to it stays valid across a reload.
void CustomFilterItem::reloadRules()
{
    m_rules->reload();
}

ServerFilterItem::ServerFilterItem(const ConnectionInfo& connection, QTreeWidgetItem* parent)
    : BaseFilterItem(int(connection.id()), parent, OwnLook())
    , m_connection(connection)
{
    updateFromConnection();
}

// Sets every part of the row anew, as the item may have shown another state before. The texts and
// the tool tip are copies, so a change in the connection shows only after another call.
void ServerFilterItem::updateFromConnection()
{
    QString icon;
    if (m_connection.isValid()) {
        const QString name = m_connection.serverName();
        setText(0, name.isEmpty() ? QObject::tr("<UNKNOWN SERVER>") : name);
        setToolTip(0, toolTipText());
        setText(1, m_connection.userName());
        // The order decides where several states hold: disabled wins over incomplete, and both
        // over the connecting states. "Failed" is what remains: enabled and complete, but neither
        // connecting nor connected.
        if (!m_connection.isEnabled())
            icon = QStringLiteral("img_ConnectItemDisabled.png");
        else if (!m_connection.isComplete())
            icon = QStringLiteral("img_ConnectItemIncomplete.png");
        else if (m_connection.isConnecting())
            icon = QStringLiteral("img_ConnectItemReconnect.png");
        else if (m_connection.isConnected())
            icon = QStringLiteral("img_ConnectItemOk.png");
        else
            icon = QStringLiteral("img_ConnectItemFailed.png");
    } else {
        setText(0, QObject::tr("<EMPTY ITEM>"));
        // toolTipText is empty for an invalid connection, so the tip repeats the label, which must
        // therefore be set first.
        setToolTip(0, text(0));
        // Removes a user name left from an earlier valid state.
        setText(1, QString());
        icon = QStringLiteral("img_ConnectItemIncomplete.png");
        setDisabled(false);
    }
    setIcon(0, QIcon(kImages + icon));
}

// Composes the tip in a text document so that names stand in italics, and returns it as HTML. The
// names go in as plain text, so a "<" in one shows as typed.
QString ServerFilterItem::toolTipText() const
{
    if (!m_connection.isValid())
        return QString();
    QTextCharFormat plain;
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    if (m_connection.isConnected()) {
        // One sentence for the translator; its placeholders take the names in italics.
        const QStringList names{m_connection.serverName(), m_connection.userName(), m_connection.host()};
        // The placeholders are not filled with arg(), which could not give each name its own
        // format. A translation may put them in another order.
        const QString sentence = QObject::tr("%1: connected as %2 on server %3");
        static const QRegularExpression placeholder(QStringLiteral("%([1-3])"));
        qsizetype done = 0;
        // Copies the text before each placeholder, then the name its digit picks. In the English
        // sentence "%1" ends at 2 and "%2" starts at 17, so ": connected as " goes in between them
        // and done becomes 19. Only the sentence is searched, so a "%2" inside a server name stays
        // as it is.
        for (QRegularExpressionMatchIterator it = placeholder.globalMatch(sentence); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            cursor.insertText(sentence.mid(done, match.capturedStart() - done), plain);
            cursor.insertText(names.at(match.captured(1).toInt() - 1), italic);
            done = match.capturedEnd();
        }
        // The rest after the last placeholder: empty in English, but a translation may end with
        // further words.
        cursor.insertText(sentence.mid(done), plain);
    } else {
        cursor.insertText(m_connection.serverName(), italic);
        cursor.insertText(QStringLiteral(" : "), plain);
        cursor.insertText(m_connection.statusText(), italic);
    }
    cursor.endEditBlock();
    return document.toHtml();
}

} // namespace Client09
