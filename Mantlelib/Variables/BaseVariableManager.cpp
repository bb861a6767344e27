#include "Mantlelib/Variables/BaseVariableManager.h"

#include "Mantlelib/Variables/ReferenceParser.h"

#include <QMutexLocker>

namespace QVCore {

namespace {

VariableDescription describe(const char* fullName, int type, const char* description, bool isList = false,
                             const QStringList& optional = {}, const QStringList& required = {})
{
    VariableDescription variable;
    variable.fullName = QString::fromLatin1(fullName);
    variable.type = type;
    variable.description = QString::fromLatin1(description);
    variable.isList = isList;
    variable.optionalArguments = optional;
    variable.requiredArguments = required;
    return variable;
}

enum { Text = 0, Boolean = 2, Integer = 3, Rational = 4, Date = 5 };

// The built-in catalogue: what a server offers to every flow, kept small; the editors list it and
// validate texts against it, they never evaluate it.
QList<VariableDescription> builtInVariables()
{
    const QStringList location {QStringLiteral("Dataset"), QStringLiteral("Model"), QStringLiteral("Path")};
    const QStringList query {QStringLiteral("Connection"), QStringLiteral("SQL")};
    return {
        describe("Job.Name", Text, "The job's file or folder name, with its extension."),
        describe("Job.NameProper", Text, "The job's name without its extension."),
        describe("Job.Extension", Text, "The job's file name extension, without the dot."),
        describe("Job.Size", Integer, "The job's size in bytes; a folder counts its content."),
        describe("Job.Priority", Integer, "The job's priority."),
        describe("Job.IsFolder", Boolean, "True when the job is a folder."),
        describe("Job.Hierarchy", Text, "The folder names the job's location was built from.", true),
        describe("Job.EmailAddresses", Text, "The e-mail addresses attached to the job.", true),
        describe("Job.PrivateData", Text, "The private data the job carries under a key.", false, {},
                 {QStringLiteral("Key")}),
        describe("Job.ArrivalStamp", Date, "The moment the job entered the flow."),
        describe("Doc.PageCount", Integer, "The number of pages of the job's document."),
        describe("Doc.Title", Text, "The document's title."),
        describe("Image.Resolution", Rational, "The image's resolution in pixels per inch."),
        describe("Image.ColorMode", Text, "The image's colour mode."),
        describe("Iptc.City", Text, "The city of the IPTC record."),
        describe("Iptc.Headline", Text, "The headline of the IPTC record."),
        describe("Iptc.Keywords", Text, "The keywords of the IPTC record.", true),
        describe("Switch.Date", Date, "The current date and time."),
        describe("Switch.Counter", Integer, "A counter that grows with every use.", false, {QStringLiteral("Width")}),
        describe("Metadata.Text", Text, "The text found at a location in a dataset of the job.", false, location),
        describe("Metadata.TextIndexed", Text, "The texts found at a location in a dataset of the job.", true, location),
        describe("Metadata.Boolean", Boolean, "The truth value found at a location in a dataset of the job.", false,
                 location),
        describe("Metadata.Integer", Integer, "The whole number found at a location in a dataset of the job.", false,
                 location),
        describe("Metadata.Rational", Rational, "The number found at a location in a dataset of the job.", false,
                 location),
        describe("Metadata.Date", Date, "The date found at a location in a dataset of the job.", false, location),
        describe("Database.Text", Text, "The first value an SQL statement gives.", false, {}, query),
        describe("Database.TextIndexed", Text, "The values an SQL statement gives.", true, {}, query),
    };
}

QMap<QString, QString> builtInGroups()
{
    return {
        {QStringLiteral("Job"), QStringLiteral("The job being processed.")},
        {QStringLiteral("Doc"), QStringLiteral("The job's document.")},
        {QStringLiteral("Image"), QStringLiteral("The job's image.")},
        {QStringLiteral("Iptc"), QStringLiteral("The IPTC record embedded in the job.")},
        {QStringLiteral("Switch"), QStringLiteral("The server's own values.")},
        {QStringLiteral("Metadata"), QStringLiteral("Values found in the job's metadata datasets.")},
        {QStringLiteral("Database"), QStringLiteral("Values an SQL statement reads from a data source.")},
    };
}

} // namespace

BaseVariableManager::BaseVariableManager()
    : m_variables(builtInVariables())
    , m_groups(builtInGroups())
{
}

BaseVariableManager* BaseVariableManager::instance()
{
    static BaseVariableManager manager;
    return &manager;
}

QList<VariableDescription> BaseVariableManager::allVariables() const
{
    QMutexLocker locker(&m_mutex);
    return m_variables;
}

QMap<QString, QString> BaseVariableManager::groupDescriptions() const
{
    QMutexLocker locker(&m_mutex);
    return m_groups;
}

QString BaseVariableManager::writtenGroupName(const QString& group)
{
    return group.compare(QLatin1String("iptc"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Iptc") : group;
}

bool BaseVariableManager::findVariable(const QString& fullName, VariableDescription& description) const
{
    const int dot = int(fullName.indexOf(QLatin1Char('.')));
    const QString written = dot < 0 ? fullName : writtenGroupName(fullName.left(dot)) + fullName.mid(dot);
    QMutexLocker locker(&m_mutex);
    for (const VariableDescription& variable : m_variables) {
        if (variable.fullName == written) {
            description = variable;
            return true;
        }
    }
    return false;
}

bool BaseVariableManager::parseVariable(const QString& text, Variable& variable) const
{
    variable = Variable();
    const QList<ReferenceParser::Piece> pieces = ReferenceParser::parse(text);
    if (pieces.size() != 1 || !pieces.first().isReference() || pieces.first().start != 0
        || pieces.first().end != text.size())
        return false;
    variable = pieces.first().variable;
    return true;
}

void BaseVariableManager::setCatalogue(const QList<VariableDescription>& variables,
                                       const QMap<QString, QString>& groupDescriptions)
{
    QMutexLocker locker(&m_mutex);
    m_variables = variables;
    m_groups = groupDescriptions;
}

void BaseVariableManager::resetCatalogue()
{
    setCatalogue(builtInVariables(), builtInGroups());
}

} // namespace QVCore
