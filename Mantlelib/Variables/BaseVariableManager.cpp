/*
 * Holds the catalogue of variables and group descriptions behind one mutex and answers lookups
 * from it. The built-in entries are built by free functions and copied into the members, at
 * construction and again by resetCatalogue(); setCatalogue() replaces them in between. Readers get
 * copies, so a later replacement does not touch what they hold. parseVariable() stands apart: it
 * uses the reference grammar of ReferenceParser and does not ask the catalogue, while the parser
 * in turn calls writtenGroupName() so that parsed names and looked-up names have the same
 * spelling.
 */
#include "Mantlelib/Variables/BaseVariableManager.h"

#include "Mantlelib/Variables/ReferenceParser.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace QVCore {

namespace {

// Builds one entry. The name and description are read as Latin-1, byte for byte, so a UTF-8 letter
// outside ASCII would come out as several wrong characters.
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

// The numbers match those listed at ConditionItem::dataType, so a new type here needs its number
// there too.
enum { Text = 0, Boolean = 2, Integer = 3, Rational = 4, Date = 5 };

// Descriptions are source texts for the translation context "VariableDescriptions".
// The built-in catalogue: what a server offers to every flow, kept small; the editors list it and
// validate texts against it, they never evaluate it.
QList<VariableDescription> builtInVariables()
{
    // Shared argument lists: the Metadata entries pass `location` as optional arguments, the
    // Database entries pass `query` as required ones.
    const QStringList location {QStringLiteral("Dataset"), QStringLiteral("Model"), QStringLiteral("Path")};
    const QStringList query {QStringLiteral("Connection"), QStringLiteral("SQL")};
    // The order here is the order allVariables() gives. QT_TRANSLATE_NOOP merely marks a text for
    // the translation tools and leaves it in the source language; whoever shows it must translate
    // it with the same context.
    return {
        describe("Job.Name", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The job's file or folder name, with its extension.")),
        describe("Job.NameProper", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The job's name without its extension.")),
        describe("Job.Extension", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The job's file name extension, without the dot.")),
        describe("Job.Size", Integer,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The job's size in bytes; a folder counts its content.")),
        describe("Job.Priority", Integer, QT_TRANSLATE_NOOP("VariableDescriptions", "The job's priority.")),
        describe("Job.IsFolder", Boolean, QT_TRANSLATE_NOOP("VariableDescriptions", "True when the job is a folder.")),
        describe("Job.Hierarchy", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The folder names the job's location was built from."), true),
        describe("Job.EmailAddresses", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The e-mail addresses attached to the job."), true),
        describe("Job.PrivateData", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The private data the job carries under a key."), false, {},
            {QStringLiteral("Key")}),
        describe("Job.ArrivalStamp", Date,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The moment the job entered the flow.")),
        describe("Doc.PageCount", Integer,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The number of pages of the job's document.")),
        describe("Doc.Title", Text, QT_TRANSLATE_NOOP("VariableDescriptions", "The document's title.")),
        describe("Image.Resolution", Rational,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The image's resolution in pixels per inch.")),
        describe("Image.ColorMode", Text, QT_TRANSLATE_NOOP("VariableDescriptions", "The image's colour mode.")),
        describe("Iptc.City", Text, QT_TRANSLATE_NOOP("VariableDescriptions", "The city of the IPTC record.")),
        describe("Iptc.Headline", Text, QT_TRANSLATE_NOOP("VariableDescriptions", "The headline of the IPTC record.")),
        describe("Iptc.Keywords", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The keywords of the IPTC record."), true),
        describe("Switch.Date", Date, QT_TRANSLATE_NOOP("VariableDescriptions", "The current date and time.")),
        describe("Switch.Counter", Integer,
            QT_TRANSLATE_NOOP("VariableDescriptions", "A counter that grows with every use."),
            false, {QStringLiteral("Width")}),
        describe("Metadata.Text", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The text found at a location in a dataset of the job."),
            false, location),
        describe("Metadata.TextIndexed", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The texts found at a location in a dataset of the job."),
            true, location),
        describe("Metadata.Boolean", Boolean,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The truth value found at a location in a dataset of the job."),
            false, location),
        describe("Metadata.Integer", Integer,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The whole number found at a location in a dataset of the job."),
            false, location),
        describe("Metadata.Rational", Rational,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The number found at a location in a dataset of the job."),
            false, location),
        describe("Metadata.Date", Date,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The date found at a location in a dataset of the job."),
            false, location),
        describe("Database.Text", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The first value an SQL statement gives."), false, {}, query),
        describe("Database.TextIndexed", Text,
            QT_TRANSLATE_NOOP("VariableDescriptions", "The values an SQL statement gives."), true, {}, query),
    };
}

// The keys must equal the part of the full names before the first dot, in the same letter case.
// Nothing checks this, so a new group in builtInVariables() needs its line here as well.
QMap<QString, QString> builtInGroups()
{
    return {
        {QStringLiteral("Job"), QStringLiteral(QT_TRANSLATE_NOOP("VariableDescriptions", "The job being processed."))},
        {QStringLiteral("Doc"), QStringLiteral(QT_TRANSLATE_NOOP("VariableDescriptions", "The job's document."))},
        {QStringLiteral("Image"), QStringLiteral(QT_TRANSLATE_NOOP("VariableDescriptions", "The job's image."))},
        {QStringLiteral("Iptc"), QStringLiteral(
            QT_TRANSLATE_NOOP("VariableDescriptions", "The IPTC record embedded in the job."))},
        {QStringLiteral("Switch"), QStringLiteral(
            QT_TRANSLATE_NOOP("VariableDescriptions", "The server's own values."))},
        {QStringLiteral("Metadata"), QStringLiteral(
            QT_TRANSLATE_NOOP("VariableDescriptions", "Values found in the job's metadata datasets."))},
        {QStringLiteral("Database"), QStringLiteral(
            QT_TRANSLATE_NOOP("VariableDescriptions", "Values an SQL statement reads from a data source."))},
    };
}

} // namespace

// Needs no lock: no other thread can reach the object before its construction ends.
BaseVariableManager::BaseVariableManager()
    : m_variables(builtInVariables())
    , m_groups(builtInGroups())
{
}

// The language makes the first call build the object exactly once, even when several threads
// arrive together.
BaseVariableManager* BaseVariableManager::instance()
{
    static BaseVariableManager manager;
    return &manager;
}

QList<VariableDescription> BaseVariableManager::allVariables() const
{
    // The returned copy is made while the lock is held. Qt's containers share their data until one
    // side changes it, so the copy is cheap.
    QMutexLocker locker(&m_mutex);
    return m_variables;
}

QMap<QString, QString> BaseVariableManager::groupDescriptions() const
{
    QMutexLocker locker(&m_mutex);
    return m_groups;
}

// Only this one group is folded. "IPTC" and "iptc" become "Iptc", but "job" stays "job" and so
// does not match "Job".
QString BaseVariableManager::writtenGroupName(const QString& group)
{
    return group.compare(QLatin1String("iptc"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Iptc") : group;
}

bool BaseVariableManager::findVariable(const QString& fullName, VariableDescription& description) const
{
    const int dot = int(fullName.indexOf(QLatin1Char('.')));
    // mid(dot) keeps the dot: "IPTC.City" has its dot at 4 and becomes "Iptc" + ".City". The part
    // after the dot is compared as written, so "iptc.city" turns into "Iptc.city" and is not
    // found. A name without a dot is searched for unchanged.
    const QString written = dot < 0 ? fullName : writtenGroupName(fullName.left(dot)) + fullName.mid(dot);
    QMutexLocker locker(&m_mutex);
    // A linear search in catalogue order; should an installed catalogue hold a name twice, the
    // first entry wins.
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
    // Cleared before parsing, so that each failing return leaves an empty variable.
    variable = Variable();
    const QList<ReferenceParser::Piece> pieces = ReferenceParser::parse(text);
    // "[Job.Name]" gives one piece from 0 to 10, the text's whole length. With a space in front
    // there are two pieces, and an empty text gives none; both are refused. A well-formed
    // reference to a name the catalogue lacks still passes.
    if (pieces.size() != 1 || !pieces.first().isReference() || pieces.first().start != 0
        || pieces.first().end != text.size())
        return false;
    variable = pieces.first().variable;
    return true;
}

void BaseVariableManager::setCatalogue(const QList<VariableDescription>& variables,
                                       const QMap<QString, QString>& groupDescriptions)
{
    // One lock covers both assignments, so a reader waits until variables and groups belong
    // together. The two getters lock separately, however, so a caller that needs a matching pair
    // must not let a replacement fall between its two calls.
    QMutexLocker locker(&m_mutex);
    m_variables = variables;
    m_groups = groupDescriptions;
}

void BaseVariableManager::resetCatalogue()
{
    // The mutex must not be held here: setCatalogue() locks it, and a QMutex cannot be locked
    // twice by the same thread.
    setCatalogue(builtInVariables(), builtInGroups());
}

} // namespace QVCore
