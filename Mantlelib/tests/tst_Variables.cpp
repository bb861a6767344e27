/*
 * Checks how variable references such as [Job.Name:Index="2"] are found in a text, read, written
 * and reported when faulty, and how conditions and metadata locations survive a trip through text.
 * Small helpers flatten lists of arguments, errors and variables to strings, so that a data row
 * can state the expected result in short form. The round-trip tests write with
 * StaticVariableManager and read the result again, by the parser for one whole reference or by the
 * scan over a longer text. The catalogue lives in one shared BaseVariableManager instance, so the
 * test that installs its own catalogue has to put the built-in one back.
 */
#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "Mantlelib/Variables/StaticVariableManager.h"

#include <QTest>

using namespace QVCore;

namespace {

// Joins each argument as name=value in the order stored, so comparing two results checks names,
// values, count and order at once. An empty value still yields an entry, such as "Key=".
QStringList argumentTexts(const Variable& variable)
{
    QStringList texts;
    for (const Argument& argument : variable.arguments)
        texts << argument.name + QLatin1Char('=') + argument.value;
    return texts;
}

// Gives one letter per error, in the order reported, so "NA" means a name fault followed by an
// argument fault.
QString kinds(const QList<VariableError>& errors)
{
    QString text;
    // The letter is picked by the numeric value of the kind: 0 gives M, 1 gives N, 2 gives A. The
    // string has to follow the order of the enumeration, and a fourth kind would index past its
    // end.
    for (const VariableError& error : errors)
        text += QLatin1String("MNA").at(int(error.kind));
    return text;
}

// An empty list gives an empty string, which is what the rows without a well-formed reference
// expect.
QString names(const QList<Variable>& variables)
{
    QStringList list;
    for (const Variable& variable : variables)
        list << variable.fullName;
    return list.join(QLatin1Char('|'));
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test of its own: it fills the table for the slot it is named after, which then runs once per
// row.
class tst_Variables : public QObject
{
    Q_OBJECT

private slots:
    void validateText_data();
    void validateText();
    void argumentValues_data();
    void argumentValues();
    void writtenReferencesReadBack_data();
    void writtenReferencesReadBack();
    void valuesThatWouldNotReadBack_data();
    void valuesThatWouldNotReadBack();
    void parseVariableTakesOneWholeReference();
    void referenceSpans_data();
    void referenceSpans();
    void errorMessages();
    void unknownVariables();
    void builtInCatalogue();
    void installedCatalogue();
    void conditionRoundTrip_data();
    void conditionRoundTrip();
    void emptyConditionText();
    void unreadableConditions_data();
    void unreadableConditions();
    void locationAndVariable();
};

// Middle reference of kThree: [12, 33).
static const char kThree[] = "a[Job.Name]b[IPTC.City:Sep=\"x]y\"]c[Doc.Title]d";

// Each row holds a text, a caret and all that the scan should report for them. Columns are matched
// by name and type, so the streamed values have to keep the order of the addColumn calls.
void tst_Variables::validateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("spanStart");
    QTest::addColumn<int>("spanEnd");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("variables");

    const QString three = QString::fromUtf8(kThree);
    // The text says IPTC.City but the expected name is Iptc.City: the scan returns the group in
    // its catalogue spelling, whatever the text used.
    const QString all = QStringLiteral("Job.Name|Iptc.City|Doc.Title");
    // The caret counts as inside only strictly between the two ends of the span. For the span 12
    // to 33, carets 13 to 32 select the reference, while 12 and 33 do not. With no reference under
    // the caret, both span ends equal the caret.
    QTest::newRow("three: before the middle one") << three << 12 << true << "" << 12 << 12 << "" << all;
    QTest::newRow("three: after its [") << three << 13 << true << "Iptc.City" << 12 << 33 << "" << all;
    // Position 28 is the x of the quoted value "x]y". The ] right after it belongs to the value,
    // so the reference goes on to the ] at 32.
    QTest::newRow("three: inside its value") << three << 28 << true << "Iptc.City" << 12 << 33 << "" << all;
    QTest::newRow("three: before its ]") << three << 32 << true << "Iptc.City" << 12 << 33 << "" << all;
    QTest::newRow("three: after its ]") << three << 33 << true << "" << 33 << 33 << "" << all;
    QTest::newRow("three: in the first") << three << 5 << true << "Job.Name" << 1 << 11 << "" << all;
    QTest::newRow("three: in the last") << three << 40 << true << "Doc.Title" << 34 << 45 << "" << all;
    QTest::newRow("three: at the start") << three << 0 << true << "" << 0 << 0 << "" << all;
    QTest::newRow("three: at the end") << three << 46 << true << "" << 46 << 46 << "" << all;
    QTest::newRow("empty text") << "" << 0 << true << "" << 0 << 0 << "" << "";
    QTest::newRow("plain text") << "no variables here" << 3 << true << "" << 3 << 3 << "" << "";
    // Two opening brackets stand for one literal [, so what follows is plain text and its ] needs
    // no partner.
    QTest::newRow("literal [") << "a [[Job.Name] b" << 5 << true << "" << 5 << 5 << "" << "";
    // Brackets pair up from the left: the first two make the literal one and the third, at 2,
    // opens the reference. It ends at 12, after 1 + 8 + 1 characters.
    QTest::newRow("literal [ before a reference") << "[[[Job.Name]" << 4 << true << "Job.Name" << 2 << 12 << ""
                                                  << "Job.Name";
    QTest::newRow("lone ]") << "a]b" << 1 << true << "" << 1 << 1 << "" << "";
    // A reference with no closing bracket gives M and is not listed as a variable, nor does it
    // become current when the caret is in it.
    QTest::newRow("unclosed [") << "a [Job.Name" << 5 << false << "" << 5 << 5 << "M" << "";
    QTest::newRow("unclosed after a good one") << "[Doc.Title] [Job.Name" << 3 << false << "Doc.Title" << 0 << 11
                                               << "M" << "Doc.Title";
    // The scan goes on after a faulty reference. [Job Name] takes positions 0 to 9, so the good
    // one starts at 11 and is still found under caret 15.
    QTest::newRow("blank in the name") << "[Job Name] [Doc.Title]" << 15 << false << "Doc.Title" << 11 << 22 << "N"
                                       << "Doc.Title";
    QTest::newRow("no group") << "[Name]" << 2 << false << "" << 2 << 2 << "N" << "";
    QTest::newRow("empty reference") << "[]" << 1 << false << "" << 1 << 1 << "N" << "";
    QTest::newRow("empty segment") << "[Job..Name]" << 1 << false << "" << 1 << 1 << "N" << "";
    QTest::newRow("value without quotes") << "[Job.Name:Index=2]" << 1 << false << "" << 1 << 1 << "A" << "";
    QTest::newRow("colon without items") << "[Job.Name:]" << 1 << false << "" << 1 << 1 << "A" << "";
    // Here a ] exists but the quote before it never closes, which is a fault of the argument. In
    // the next row there is no ] at all, so the missing bracket is reported instead.
    QTest::newRow("value never closed") << "[Job.Name:Index=\"2]" << 1 << false << "" << 1 << 1 << "A" << "";
    QTest::newRow("value and [ never closed") << "[Job.Name:Index=\"2" << 1 << false << "" << 1 << 1 << "M" << "";
    // Both faults are kept in text order, and the well-formed reference after them is still
    // collected.
    QTest::newRow("two faults") << "[A B] [C.D:x] [E.F]" << 0 << false << "" << 0 << 0 << "NA" << "E.F";
    QTest::newRow("iptc spelt low") << "[iptc.City]" << 3 << true << "Iptc.City" << 0 << 11 << "" << "Iptc.City";
    QTest::newRow("Iptc spelt as written") << "[Iptc.City]" << 3 << true << "Iptc.City" << 0 << 11 << ""
                                           << "Iptc.City";
}

void tst_Variables::validateText()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    // No row expects -5, so a span the scan failed to write shows up as a mismatch. Zero would not
    // do, since several rows expect it.
    int spanStart = -5;
    int spanEnd = -5;
    const bool valid = StaticVariableManager::validateTextProperty(text, caret, current, errors, spanStart, spanEnd,
                                                                   variables);
    QTEST(valid, "valid");
    QTEST(current.fullName, "current");
    QTEST(spanStart, "spanStart");
    QTEST(spanEnd, "spanEnd");
    QTEST(kinds(errors), "errors");
    QTEST(names(variables), "variables");
    // Position and length have to cut exactly the error's own text out of the input, so that a
    // caller can mark the faulty place.
    for (const VariableError& error : errors)
        QCOMPARE(text.mid(error.position, error.length), error.text);
}

// A quote closes a value only when ] follows it, or a comma, a name and =" that start the next
// item. The rows probe quotes, commas and brackets that do not meet this and so stay in the value.
void tst_Variables::argumentValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("after");

    QTest::newRow("plain") << "[Job.Name:Index=\"2\",Separator=\";\"]" << QStringList {"Index=2", "Separator=;"} << "";
    QTest::newRow("quote inside") << "[Job.Name:Key=\"a\"b\"]" << QStringList {"Key=a\"b"} << "";
    // The quote after a is followed by ,b" and not by a name with =", so it stays in the value.
    // The quote after b is followed by ,Other=" and ends it, which gives a",b.
    QTest::newRow("quote and comma inside") << "[Job.Name:Key=\"a\",b\",Other=\"c\"]"
                                            << QStringList {"Key=a\",b", "Other=c"} << "";
    QTest::newRow("brackets inside") << "[Job.Name:Key=\"[x]\"]" << QStringList {"Key=[x]"} << "";
    QTest::newRow("empty value") << "[Job.PrivateData:Key=\"\"]" << QStringList {"Key="} << "";
    // A value holding a quote followed by "]" ends at that quote: the rest is plain text.
    QTest::newRow("quote and ] inside") << "[Job.Name:Key=\"a\"]b\"]" << QStringList {"Key=a"} << "b\"]";
}

void tst_Variables::argumentValues()
{
    QFETCH(QString, text);
    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    int spanStart = 0;
    int spanEnd = 0;
    // The references start at 0, so caret 1 is the first position that makes them current. The
    // span end then shows how much of the text the reference took.
    QVERIFY(StaticVariableManager::validateTextProperty(text, 1, current, errors, spanStart, spanEnd, variables));
    QCOMPARE(variables.size(), 1);
    QTEST(argumentTexts(current), "arguments");
    QTEST(text.mid(spanEnd), "after");
}

// Argument names and values stand in two parallel lists of equal length. The test pairs them by
// index and walks the list of names, so a longer list of names would read past the values.
void tst_Variables::writtenReferencesReadBack_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("no argument") << "Job.Name" << QStringList() << QStringList();
    QTest::newRow("list and text arguments") << "Iptc.Keywords" << QStringList {"Index", "Case", "Search"}
                                             << QStringList {"2", "Upper", "a b"};
    QTest::newRow("required empty") << "Job.PrivateData" << QStringList {"Key"} << QStringList {""};
    // The first value ends in a quote, so the text holds two quotes in a row. The first of them is
    // followed by a quote and stays in the value; the second is followed by ,SQL=" and closes it.
    // The ] after Job.Name has no quote before it and closes nothing.
    QTest::newRow("quote, comma and ] in values")
        << "Database.Text" << QStringList {"Connection", "SQL"}
        << QStringList {"Orders \"main\"", "SELECT a, b FROM t WHERE c = '[Job.Name]' AND d=\"x\""};
    QTest::newRow("location") << "Metadata.Text" << QStringList {"Dataset", "Model", "Path"}
                              << QStringList {"Xml", "XML", "/a/b[2]/@c"};
}

void tst_Variables::writtenReferencesReadBack()
{
    QFETCH(QString, fullName);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    Variable written(fullName);
    // The local names hides the helper function of the same name in this test.
    for (int i = 0; i < names.size(); ++i)
        written.arguments.append({names[i], values[i]});
    Variable read;
    QVERIFY(BaseVariableManager::instance()->parseVariable(StaticVariableManager::referenceText(written), read));
    QCOMPARE(read.fullName, written.fullName);
    QCOMPARE(argumentTexts(read), argumentTexts(written));

    // The same reference inside a text, between two others.
    const QString text = QStringLiteral("x[Job.Name]y") + StaticVariableManager::referenceText(written) + QStringLiteral("[Doc.Title]z");
    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    int spanStart = 0;
    int spanEnd = 0;
    // "x[Job.Name]y" is 12 characters long, so the written reference starts at 12 and caret 13
    // lies just inside it.
    QVERIFY(StaticVariableManager::validateTextProperty(text, 13, current, errors, spanStart, spanEnd, variables));
    QCOMPARE(variables.size(), 3);
    QCOMPARE(argumentTexts(current), argumentTexts(written));
    // The span has to cover the whole written text, so replacing that range would leave both
    // neighbours untouched.
    QCOMPARE(text.mid(spanStart, spanEnd - spanStart), StaticVariableManager::referenceText(written));
}

void tst_Variables::valuesThatWouldNotReadBack_data()
{
    QTest::addColumn<QString>("value");
    // Empty: the value reads back; else the fault's "position N is followed by X".
    QTest::addColumn<QString>("fault");

    // The positions expected in the faults count from 1 and name the quote that would end the
    // value too early.
    QTest::newRow("plain") << "a b" << "";
    QTest::newRow("quote inside") << "a\"b" << "";
    QTest::newRow("quote at the end") << "x\"" << "";
    QTest::newRow("quote and comma") << "a\",b" << "";
    QTest::newRow("comma and a name without =\"") << "a\",Before=x" << "";
    QTest::newRow("brackets") << "/a[2]/b[@c='d']" << "";
    QTest::newRow("quote and ]") << "x\"]y" << "position 2 is followed by ]";
    // The quote at position 2 is followed by b and is harmless; the one at position 4 is followed
    // by ] and would end the value as a"b.
    QTest::newRow("the first quote is no end") << "a\"b\"]c" << "position 4 is followed by ]";
    QTest::newRow("an XPath predicate") << "/a[@id=\"r1\"]" << "position 11 is followed by ]";
    QTest::newRow("quote, comma, name") << "x\",Before=\"y" << "position 2 is followed by ,Before=\"";
    // The closing quote the writer adds completes the next item's start.
    QTest::newRow("ends in a name and =") << "x\",Before=" << "position 2 is followed by ,Before=\"";
    // The first character takes two UTF-16 units, so the quote has index 2 in the QString. The
    // message still says position 2, because it counts the pair as one character.
    QTest::newRow("counted as characters") << QString::fromUtf8("\xF0\x9F\x98\x80\"]") << "position 2 is followed by ]";
}

// A value reads back exactly when the fault says nothing, wherever its item stands: first, between
// two others, last; a whole reference of such values reads back alone and inside a text.
void tst_Variables::valuesThatWouldNotReadBack()
{
    QFETCH(QString, value);
    QFETCH(QString, fault);
    // The message is empty for a value that can be written. Otherwise only the part with position
    // and follower is compared, which leaves the wording around it free.
    const QString message = StaticVariableManager::argumentValueFault(value);
    if (fault.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.contains(fault), qPrintable(message));

    const Argument other {QStringLiteral("Index"), QStringLiteral("2")};
    const Argument item {QStringLiteral("After"), value};
    // What follows the closing quote depends on the place of the item: a comma and the next name,
    // or the ]. The middle case uses Index twice, and both entries have to come back.
    for (const QList<Argument>& arguments : {QList<Argument> {item, other}, QList<Argument> {other, item, other},
                                             QList<Argument> {other, item}}) {
        const Variable written(QStringLiteral("Job.Name"), arguments);
        QCOMPARE(StaticVariableManager::referenceReadsBack(written), fault.isEmpty());
        Variable read;
        const bool alone = BaseVariableManager::instance()->parseVariable(StaticVariableManager::referenceText(written), read);
        // A successful parse is not enough. The value x",Before="y can parse, but as two items,
        // After=x and Before=y, so the arguments have to be compared as well.
        QCOMPARE(alone && argumentTexts(read) == argumentTexts(written), fault.isEmpty());
    }
}

// Unlike the scan over a text, this parser accepts nothing before or after the reference, not even
// a blank.
void tst_Variables::parseVariableTakesOneWholeReference()
{
    const BaseVariableManager* manager = BaseVariableManager::instance();
    // The old name shows that a successful parse replaces what the variable held. In the loop
    // below, a failed parse has to leave it without a name.
    Variable variable(QStringLiteral("stale"));
    QVERIFY(manager->parseVariable(QStringLiteral("[IPTC.City]"), variable));
    QCOMPARE(variable.fullName, QStringLiteral("Iptc.City"));
    for (const char* text : {"", " [Job.Name]", "[Job.Name] ", "[Job.Name][Doc.Title]", "Job.Name", "[Job.Name",
                             "[[Job.Name]"}) {
        QVERIFY2(!manager->parseVariable(QString::fromUtf8(text), variable), text);
        QVERIFY(variable.fullName.isEmpty());
    }
}

using Spans = QList<std::pair<int, int>>;

// Spans are half open, start included and end excluded. Only well-formed references are listed,
// and faulty ones are passed over without a report.
void tst_Variables::referenceSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Spans>("spans");

    QTest::newRow("three references") << QString::fromUtf8(kThree) << Spans{{1, 11}, {12, 33}, {34, 45}};
    QTest::newRow("plain") << "no [ reference ] here" << Spans{};
    QTest::newRow("literal bracket") << "[[Job.Name]" << Spans{};
    QTest::newRow("faulty, then well-formed") << "[Job Name] [Job.Name]" << Spans{{11, 21}};
    // Square brackets around other text, such as quoted SQL, must not be taken for a reference.
    QTest::newRow("quote in brackets") << "[x' OR '1'='1]" << Spans{};
    // The reference starts at 2 and its ] is at 22, so the span ends at 23. The apostrophe is an
    // ordinary character of the value.
    QTest::newRow("quote in a value") << "a [Job.Name:Search=\"'\"]" << Spans{{2, 23}};
    QTest::newRow("unclosed") << "[Job.Name" << Spans{};
}

void tst_Variables::referenceSpans()
{
    QFETCH(QString, text);
    QTEST(StaticVariableManager::referenceSpans(text), "spans");
}

void tst_Variables::errorMessages()
{
    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    int spanStart = 0;
    int spanEnd = 0;
    // The three references are faulty in three ways: a blank in the name, an item without a quoted
    // value, and a missing ]. The errors come in that order, which the indexes below rely on.
    StaticVariableManager::validateTextProperty(QStringLiteral("ab [Job Name] [C.D:x] [E.F"), 0, current, errors,
                                                spanStart, spanEnd, variables);
    QCOMPARE(errors.size(), 3);
    const QString name = StaticVariableManager::formatVariableError(errors[0], QString());
    // The bracket has index 3 in the text, while the message has to name position 4, counted from
    // 1.
    QVERIFY2(name.contains(QLatin1String("[Job Name]")) && name.contains(QLatin1String("4")), qPrintable(name));
    // A label, when given, goes in front of the message with a colon.
    const QString argument = StaticVariableManager::formatVariableError(errors[1], QStringLiteral("File name"));
    QVERIFY2(argument.startsWith(QLatin1String("File name: ")) && argument.contains(QLatin1String("[C.D:x]")),
             qPrintable(argument));
    const QString unclosed = StaticVariableManager::formatVariableError(errors[2], QString());
    // For an unclosed bracket the message has to mention [[, the way to write a literal one.
    QVERIFY2(unclosed.contains(QLatin1String("[[")), qPrintable(unclosed));
}

void tst_Variables::unknownVariables()
{
    const QList<Variable> variables {Variable(QStringLiteral("Job.Name")), Variable(QStringLiteral("Foo.Bar")),
                                     Variable(QStringLiteral("Iptc.City")), Variable(QStringLiteral("Job.name"))};
    // The entry already in the list must be gone after the call: the function fills the list
    // afresh and does not append to it.
    QList<Variable> unknown {Variable(QStringLiteral("stale"))};
    QVERIFY(StaticVariableManager::checkForUnknownVariables(variables, unknown));
    // Names are compared with regard to case, so Job.name is unknown although Job.Name exists. The
    // result keeps the order of the input.
    QCOMPARE(names(unknown), QStringLiteral("Foo.Bar|Job.name"));
    QVERIFY(!StaticVariableManager::checkForUnknownVariables(variables.mid(0, 1), unknown));
    QVERIFY(unknown.isEmpty());
}

// Looks at the built-in catalogue as a whole first, then at single entries that other code
// addresses by name and type.
void tst_Variables::builtInCatalogue()
{
    const BaseVariableManager* manager = BaseVariableManager::instance();
    const QList<VariableDescription> all = manager->allVariables();
    QSet<int> types;
    bool list = false;
    bool required = false;
    bool optional = false;
    for (const VariableDescription& variable : all) {
        types.insert(variable.type);
        list = list || variable.isList;
        required = required || !variable.requiredArguments.isEmpty();
        optional = optional || !variable.optionalArguments.isEmpty();
        QVERIFY2(!variable.description.isEmpty(), qPrintable(variable.fullName));
        // The part before the first dot is the group, and each group in use needs a description of
        // its own.
        QVERIFY2(manager->groupDescriptions().contains(variable.fullName.section(QLatin1Char('.'), 0, 0)),
                 qPrintable(variable.fullName));
    }
    // Comparing the whole set also fails on an unexpected type: 1 must not occur in the built-in
    // catalogue.
    QCOMPARE(types, (QSet<int> {0, 2, 3, 4, 5}));
    QVERIFY(list && required && optional);

    VariableDescription found;
    QVERIFY(manager->findVariable(QStringLiteral("Job.Size"), found));
    QCOMPARE(found.type, 3);
    QVERIFY(manager->findVariable(QStringLiteral("IPTC.City"), found));
    QCOMPARE(found.fullName, QStringLiteral("Iptc.City"));
    QVERIFY(!manager->findVariable(QStringLiteral("Job.size"), found));
    // A failed lookup leaves the name from the previous one in place, so callers have to test the
    // return value and not the description.
    QCOMPARE(found.fullName, QStringLiteral("Iptc.City"));

    const QStringList location {QStringLiteral("Dataset"), QStringLiteral("Model"), QStringLiteral("Path")};
    const QList<QPair<QString, int>> metadata {{"Text", 0}, {"TextIndexed", 0}, {"Boolean", 2},
                                               {"Integer", 3}, {"Rational", 4}, {"Date", 5}};
    for (const auto& [name, type] : metadata) {
        QVERIFY2(manager->findVariable(QStringLiteral("Metadata.") + name, found), qPrintable(name));
        QCOMPARE(found.type, type);
        // The two lists are joined, so the test fixes the names and their order but not where
        // required ends and optional begins.
        QCOMPARE(found.requiredArguments + found.optionalArguments, location);
        QCOMPARE(found.isList, name == QLatin1String("TextIndexed"));
    }
    QVERIFY(manager->findVariable(QStringLiteral("Database.TextIndexed"), found));
    QVERIFY(found.isList);
    QCOMPARE(found.requiredArguments + found.optionalArguments, (QStringList {"Connection", "SQL"}));
}

void tst_Variables::installedCatalogue()
{
    BaseVariableManager* manager = BaseVariableManager::instance();
    VariableDescription own;
    own.fullName = QStringLiteral("Test.Only");
    own.type = 4;
    // Installing a catalogue replaces the old one, variables and groups alike: Job.Name is no
    // longer found and Test is the only group left.
    manager->setCatalogue({own}, {{QStringLiteral("Test"), QStringLiteral("Testing")}});
    VariableDescription found;
    QVERIFY(manager->findVariable(QStringLiteral("Test.Only"), found));
    QCOMPARE(found.type, 4);
    QVERIFY(!manager->findVariable(QStringLiteral("Job.Name"), found));
    QCOMPARE(manager->groupDescriptions().keys(), QStringList {QStringLiteral("Test")});
    // The instance is shared by the whole test program, so the tests that run later would
    // otherwise see only Test.Only.
    manager->resetCatalogue();
    QVERIFY(manager->findVariable(QStringLiteral("Job.Name"), found));
    QVERIFY(!manager->findVariable(QStringLiteral("Test.Only"), found));
}

// A condition of n lines carries n - 1 connectors, and none when it has no line. The rows use 0
// and 1 for both connectors and precedence.
void tst_Variables::conditionRoundTrip_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("connectors");
    QTest::addColumn<int>("precedence");
    QTest::addColumn<QString>("value");

    QTest::newRow("no line") << 0 << QList<int>() << 0 << "";
    QTest::newRow("one line") << 1 << QList<int>() << 0 << "draft";
    QTest::newRow("three lines, or first") << 3 << QList<int> {1, 0} << 1 << "x";
    // The value holds characters that XML gives a meaning, among them ]]>, which may not stand
    // unescaped in element text, and blanks at the start.
    QTest::newRow("markup, quotes and blanks") << 2 << QList<int> {0} << 0 << "  <a href=\"x\">&amp; ]]> '  ";
    // An XML parser turns a raw CR LF into a single LF, so this value comes back unchanged only if
    // the carriage return is written as a character reference.
    QTest::newRow("line breaks") << 2 << QList<int> {1} << 0 << "one\ntwo\r\nthree\t";
    QTest::newRow("empty value") << 1 << QList<int>() << 0 << "";
}

void tst_Variables::conditionRoundTrip()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, connectors);
    QFETCH(int, precedence);
    QFETCH(QString, value);
    Condition condition;
    for (int i = 0; i < lines; ++i) {
        ConditionItem item;
        item.leftSide = i == 0 ? QStringLiteral("[Job.Size]") : QStringLiteral("Name: [Job.Name:Case=\"Upper\"]");
        // The lines get different settings so that mixed-up lines show: with three lines the
        // operators are 1, 6 and 11 and the value kinds 0, 1 and 2. The line number added to the
        // value serves the same end.
        item.comparisonOperator = 1 + 5 * i;
        item.value = value + QString::number(i);
        item.valueKind = i % 3;
        item.dataType = i == 0 ? 3 : 0;
        condition.items.append(item);
    }
    condition.connectors = connectors;
    condition.precedence = precedence;
    QVERIFY(condition.isValid());

    const QString text = StaticVariableManager::getXMLfromCondition(condition);
    Condition read;
    // Neither 7 nor the old error text may survive, so the reader has to set both even when it
    // succeeds.
    read.precedence = 7;
    QString error = QStringLiteral("stale");
    QVERIFY2(StaticVariableManager::getConditionFromXML(text, read, error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QVERIFY2(read == condition, qPrintable(text));
    // Writing the condition again has to give the same text, character for character.
    QCOMPARE(StaticVariableManager::getXMLfromCondition(read), text);
}

void tst_Variables::emptyConditionText()
{
    // A null text and one of only white space both mean a condition without lines. This counts as
    // success, and the line added beforehand has to be dropped.
    for (const QString& text : {QString(), QStringLiteral("  \n")}) {
        Condition condition;
        condition.items.append(ConditionItem());
        QString error;
        QVERIFY(StaticVariableManager::getConditionFromXML(text, condition, error));
        QVERIFY(condition.items.isEmpty() && condition.connectors.isEmpty());
        QVERIFY(condition.isValid());
    }
}

// The rows go from text that is no XML, through a wrong root element and numbers out of range, to
// counts that do not fit together.
void tst_Variables::unreadableConditions_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not XML") << "[Job.Name] = 3";
    QTest::newRow("broken XML") << "<Condition><Items></Condition>";
    QTest::newRow("other root") << "<ValueDescription Type=\"metadatafields\"/>";
    QTest::newRow("precedence not a number") << "<Condition Precedence=\"x\"/>";
    QTest::newRow("precedence out of range") << "<Condition Precedence=\"2\"/>";
    QTest::newRow("operator not a number")
        << "<Condition><Items><ConditionItem VariableOperation=\"one\"/></Items></Condition>";
    QTest::newRow("operator out of range")
        << "<Condition><Items><ConditionItem VariableOperation=\"19\"/></Items></Condition>";
    // One line allows no connector and two lines need exactly one, so a surplus is refused just
    // like a gap.
    QTest::newRow("connector without a second line")
        << "<Condition><Items><ConditionItem/></Items><Operators><OpItem Num=\"1\"/></Operators></Condition>";
    QTest::newRow("missing connector") << "<Condition><Items><ConditionItem/><ConditionItem/></Items></Condition>";
    QTest::newRow("connector 2")
        << "<Condition><Items><ConditionItem/><ConditionItem/></Items><Operators><OpItem Num=\"2\"/></Operators>"
           "</Condition>";
    QTest::newRow("markup in a value")
        << "<Condition><Items><ConditionItem><ComparisonValue>a<b/></ComparisonValue></ConditionItem></Items>"
           "</Condition>";
    // The declaration alone is enough for refusal: the entity is not used anywhere in the element.
    QTest::newRow("entity declared") << "<!DOCTYPE Condition [<!ENTITY e \"x\">]><Condition Precedence=\"0\"/>";
}

void tst_Variables::unreadableConditions()
{
    QFETCH(QString, text);
    Condition condition;
    condition.items.append(ConditionItem());
    QString error;
    QVERIFY(!StaticVariableManager::getConditionFromXML(text, condition, error));
    QVERIFY(!error.isEmpty());
    // A refused text must not leave the old condition in place, or part of a new one.
    QVERIFY(condition.items.isEmpty());
}

void tst_Variables::locationAndVariable()
{
    LocationInfo location;
    location.dataset = QStringLiteral("Job ticket");
    location.dataModel = QStringLiteral("JDF");
    location.locationPath = QStringLiteral("/jdf:JDF/jdf:ResourcePool/@Class");
    location.valueType = QStringLiteral("Integer");
    const Variable variable = location.ToVariable();
    // The value type becomes the second part of the variable name, while dataset, model and path
    // become the arguments, in that order.
    QCOMPARE(variable.fullName, QStringLiteral("Metadata.Integer"));
    QCOMPARE(argumentTexts(variable), (QStringList {"Dataset=Job ticket", "Model=JDF",
                                                    "Path=/jdf:JDF/jdf:ResourcePool/@Class"}));
    Variable read;
    QVERIFY(BaseVariableManager::instance()->parseVariable(StaticVariableManager::referenceText(variable), read));
    const LocationInfo back(read);
    // Comparing the string forms checks the record after the full path: location, variable, text,
    // variable, location.
    QCOMPARE(back.ToString(), location.ToString());

    // The embedded dataset: no dataset or model written.
    LocationInfo embedded;
    embedded.locationPath = QStringLiteral("xmp:CreatorTool");
    QCOMPARE(argumentTexts(embedded.ToVariable()), QStringList {"Path=xmp:CreatorTool"});
    // Without a value type set, the location is written as text.
    QCOMPARE(embedded.ToVariable().fullName, QStringLiteral("Metadata.Text"));
    QCOMPARE(LocationInfo(embedded.ToVariable()).locationPath, embedded.locationPath);

    QVERIFY(LocationInfo(Variable(QStringLiteral("Job.Name"))).IsEmpty());
    // The group has to be exactly Metadata; a name that merely starts with it gives an empty
    // location.
    QVERIFY(LocationInfo(Variable(QStringLiteral("Metadatafoo.Text"))).IsEmpty());
}

// Supplies a main function that needs no GUI. The moc file included after it is required because
// the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_Variables)
#include "tst_Variables.moc"
