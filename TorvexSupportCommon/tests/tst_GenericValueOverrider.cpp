// The texts shown for property values: the value column (display text) and tool tips (detail
// text), rule by rule.
#include "Foundation/QtBridge/GflTranslators.h"
#include "TorvexSupportCommon/Properties/GenericValueOverrider.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTest>

using TorvexSupportCommon::GenericValueOverrider;
using TorvexSupportCommon::XMLValueProcessor;

namespace {

// Builds a stored value description through XMLValueProcessor, so the rows do not depend on the
// exact XML text. The type passed here is the described type, which is separate from the row's
// property type and current editor; some rows make them differ on purpose, such as a "patterns"
// description under the "passwdef" editor.
QString list(const QString& type, const QStringList& values)
{
    return XMLValueProcessor::valueListToXml(type, values);
}

// Each definition is three strings. The detail rows show which part is used where: {"Customer",
// "", "ACME"} reads "Customer = ACME" for private fields, while {"a", "Flow", "1"} reads just
// "Flow" for global ones.
QString fields(const QString& editorKey, const QList<DataFieldDefinition>& definitions)
{
    return XMLValueProcessor::dataFieldsToXml(editorKey, definitions);
}

// Describes exactly one e-mail entry; the members not set here keep the defaults of EmailInfo. The
// described type is fixed to "einfoedit", so the rows for "mapeinfoedit" call emailInfoToXml
// themselves.
QString emailInfo(const QString& sendTo, const QString& body)
{
    EmailInfo info;
    info.sendTo = sendTo;
    info.body = body;
    return XMLValueProcessor::emailInfoToXml(QStringLiteral("einfoedit"), {info});
}

// A path as this platform writes it: with backslashes on Windows, as stored elsewhere.
QString nativePath(QString path)
{
#ifdef Q_OS_WIN
    // Compiled on Windows alone, where "C:/jobs/in" becomes "C:\jobs\in". Elsewhere the path is
    // returned as it came, so one row holds for both kinds of platform.
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
#endif
    return path;
}

// Gives the expected text of a valid date in the interface locale. A fixed string would tie the
// rows to one language; this way they pass when the overrider formats with the same locale and the
// same long format.
QString longDate(int year, int month, int day)
{
    return gflInterfaceLocale().toString(QDate(year, month, day), QLocale::LongFormat);
}

} // namespace

// Two table-driven tests of static functions, with no state shared between rows. Qt Test pairs
// each function with the one of the same name plus "_data" and runs it once per row, so both names
// must change together. A row's name starts with the number of its rule, and the two tables number
// their rules separately: 6 is user data in the first and a masked secret in the second.
class tst_GenericValueOverrider : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
    void detailText_data();
    void detailText();
};

// The columns stand in the order of the arguments of displayText, with the expected text last. All
// five are strings, so two values swapped in a row still compile and show up just as a failed
// comparison.
void tst_GenericValueOverrider::displayText_data()
{
    // A column's name and type must match the QFETCH in displayText, which looks the value up by
    // name at run time.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("text");

    // 1-7: placeholders read by their names.
    QTest::newRow("1 auto-managed path") << "path" << "automanaged" << "#automanaged#" << "choosefolder;automanaged"
                                         << "Auto-managed";
    // Here the current editor is "inline" and the type a plain string, so the placeholder can be
    // recognised just by "automanaged" standing in the list of offered editors.
    QTest::newRow("1 auto-managed by list") << "string" << "inline" << "#automanaged#" << "inline;automanaged"
                                            << "Auto-managed";
    QTest::newRow("2 data model") << "string" << "datamodel" << "#datamodel#" << "inline;datamodel" << "Data model";
    QTest::newRow("3 job name") << "string" << "jobname" << "#jobname#" << "inline;jobname" << "Job name";
    QTest::newRow("4 automatic") << "string" << "automatic" << "Automatic" << "inline;automatic" << "Automatic";
    // The type "path" is enough for "systemdata" to be read as a placeholder although no such
    // editor is offered; the next row gets the same text for a string through its editor.
    QTest::newRow("5 system data path") << "path" << "choosefolder" << "systemdata" << "choosefolder" << "System data";
    QTest::newRow("5 system data editor") << "string" << "systemdata" << "systemdata" << "systemdata" << "System data";
    QTest::newRow("6 user data") << "path" << "userdata" << "userdata" << "userdata;choosefolder" << "User data";
    QTest::newRow("7 default") << "path" << "default" << "Default" << "default;choosefolder" << "Default";
    QTest::newRow("7 not for a plain string") << "string" << "inline" << "Default" << "inline" << "Default";
    // 8-11: inline values.
    QTest::newRow("8 hidden string") << "string" << "inline" << "secret" << "inline;hidden" << "******";
    // The mask has one asterisk for each character: "abc" gives three, "secret" above gives six.
    // Here the type asks for it, without a "hidden" key.
    QTest::newRow("8 password") << "password" << "inline" << "abc" << "inline" << "***";
    // What its field masks is never shown, whatever its type.
    QTest::newRow("8 hidden number") << "number" << "inline" << "1234" << "inline;hidden" << "****";
    // An empty secret stays an empty text, so the user can tell a password that is not set from
    // one that is masked.
    QTest::newRow("8 empty password") << "password" << "inline" << "" << "inline" << "";
    // A server definition without a subtype leaves no current editor: still masked.
    QTest::newRow("8 password without editor") << "password" << "" << "abc" << "" << "***";
    // By rule 15 this editor would give "Single-line text with variables defined". The password
    // type has to be tested before the rules for dialog editors for the mask to win.
    QTest::newRow("8 password with a dialog editor") << "password" << "sltextwithvar" << "abc" << "sltextwithvar"
                                                     << "***";
    // "Automatic" has nine characters and gives nine asterisks. If rule 4 ran before the masking,
    // the cell would read out what the user chose as password.
    QTest::newRow("8 password never a placeholder") << "password" << "automatic" << "Automatic"
                                                    << "inline;automatic" << "*********";
    // What a masked field holds is a secret as a password is, before any placeholder or summary.
    QTest::newRow("8 hidden never a placeholder") << "string" << "inline" << "#jobname#" << "inline;hidden;jobname"
                                                  << "*********";
    // The line break counts as a character, so "a\nb" gives three asterisks. Rule 12 would have
    // shown "a b" had it come first.
    QTest::newRow("8 hidden with a dialog editor") << "string" << "description" << "a\nb"
                                                   << "inline;hidden;description" << "***";
    // A secret value description tells neither how many values it holds nor how long, as in details.
    QTest::newRow("8 hidden list, never read out") << "string" << "stringlist" << list("stringlist", {"pw"})
                                                   << "inline;hidden;stringlist" << "*******";
    QTest::newRow("9 date") << "date" << "inline" << "2011-02-28" << "inline" << longDate(2011, 2, 28);
    // February has no 30th day, so the value gives no valid date. The cell then stays empty
    // instead of showing the stored text.
    QTest::newRow("9 impossible date") << "date" << "inline" << "2011-02-30" << "inline" << "";
    // The value names no offset, and a QDateTime made from a date and a time is in local time as
    // well, so both sides agree even where the long format prints a time zone. The seconds are
    // zero on both sides.
    QTest::newRow("10 date and time")
        << "datetime" << "inline" << "2011-02-28T13:45:00" << "inline"
        << gflInterfaceLocale().toString(QDateTime(QDate(2011, 2, 28), QTime(13, 45)), QLocale::LongFormat);
    // A text that is no date and time at all ends as an empty cell too, just like an impossible
    // date under rule 9.
    QTest::newRow("10 bad date and time") << "datetime" << "inline" << "yesterday" << "inline" << "";
    QTest::newRow("11 inline") << "string" << "inline" << "a/b" << "inline" << "a/b";
    // 12: multi-line text on one line.
    QTest::newRow("12 description") << "string" << "description" << "one\n\nthree" << "inline;description"
                                    << "one three";
    // Both characters of a CR LF pair have to go, the blank line must not leave a second space,
    // and the final line break must not leave a space at the end.
    QTest::newRow("12 description, CR LF") << "string" << "description" << "one\r\n\r\ntwo\r\n" << "description"
                                           << "one two";
    // 13: password lists.
    QTest::newRow("13 passwords") << "stringlist" << "passwdef" << list("passwdef", {"pw1", "pw2"}) << "passwdef"
                                  << "Passwords defined";
    // Without any stored value there is nothing to summarise, so "Passwords defined" must not
    // appear.
    QTest::newRow("13 no passwords") << "stringlist" << "passwdef" << "" << "passwdef" << "";
    // A further key in the list must not switch the summary off: "passwdef" counts wherever it is
    // offered.
    QTest::newRow("13 never in clear with a second key")
        << "stringlist" << "passwdef" << list("passwdef", {"pw1"}) << "passwdef;none" << "Passwords defined";
    // With no current editor, neither this row nor the next can rely on "passwdef" being current;
    // the offered key and the described type are what is left to recognise the passwords by.
    QTest::newRow("13 never in clear without editor")
        << "stringlist" << "" << list("passwdef", {"pw1"}) << "passwdef" << "Passwords defined";
    QTest::newRow("13 never in clear under another dialog key")
        << "string" << "stringlist" << list("passwdef", {"pw1"}) << "passwdef;stringlist" << "Passwords defined";
    // The value is no description and the current editor is the plain field. The offered
    // "passwdef" key alone has to keep "pw1" from being shown by rule 11.
    QTest::newRow("13 never in clear inline") << "string" << "inline" << "pw1" << "inline;passwdef"
                                              << "Passwords defined";
    QTest::newRow("13 never in clear as plain text while current")
        << "string" << "passwdef" << "pw1" << "inline;passwdef" << "Passwords defined";
    // Read as a pattern list, this value would come out as "pw1" by rule 22. The password rule
    // therefore has to be decided before the described type is looked at.
    QTest::newRow("13 never in clear as another description while current")
        << "stringlist" << "passwdef" << list("patterns", {"pw1"}) << "passwdef" << "Passwords defined";
    // 14-21: values of dialog editors.
    QTest::newRow("14 condition") << "string" << "conditionwithvar" << "[a] = 1" << "inline;conditionwithvar"
                                  << "Condition with variables defined";
    // The summaries of dialog editors need a value: an empty one gives an empty cell, not
    // "defined".
    QTest::newRow("14 empty condition") << "string" << "conditionwithvar" << "" << "conditionwithvar" << "";
    QTest::newRow("15 single-line text") << "string" << "sltextwithvar" << "[Job.Name]" << "sltextwithvar"
                                         << "Single-line text with variables defined";
    QTest::newRow("16 multi-line text") << "string" << "mltextwithvar" << "x" << "mltextwithvar"
                                        << "Multi-line text with variables defined";
    QTest::newRow("17 XMP rules") << "string" << "updatexmprules" << "x" << "updatexmprules"
                                  << "Update XMP rules defined";
    QTest::newRow("18 dataset values") << "string" << "xpathexp" << "x" << "xpathexp" << "Values from dataset defined";
    QTest::newRow("19 ODBC values") << "string" << "dbquery" << "x" << "dbquery"
                                    << "Values from ODBC data source defined";
    // The current editor is "dbquery", but the list offers just "inline". The summary needs the
    // key to be offered, so the value itself is shown.
    QTest::newRow("19 editor not offered") << "string" << "dbquery" << "x" << "inline" << "x";
    // A date chosen from the calendar is formatted exactly as a typed one under rule 9, and the
    // next impossible date is left empty in the same way.
    QTest::newRow("20 calendar date") << "date" << "calendardate" << "2011-03-01" << "inline;calendardate"
                                      << longDate(2011, 3, 1);
    QTest::newRow("20 calendar, bad date") << "date" << "calendardate" << "2011-02-30" << "calendardate" << "";
    QTest::newRow("21 database connections") << "dbconnections" << "dbconnections" << "x" << "dbconnections"
                                             << "Database connections defined";
    // 22: value descriptions by their described type.
    QTest::newRow("22 script") << "bool" << "scriptexp" << list("scriptexp", {"true"}) << "inline;scriptexp"
                               << "Script expression defined";
    // Patterns are short enough to be read out, joined with "; ". A regular expression and file
    // types, below, get a summary instead.
    QTest::newRow("22 patterns") << "filefilter" << "patterns" << list("patterns", {"*.pdf", "*.tif"}) << "patterns"
                                 << "*.pdf; *.tif";
    // The description exists but holds no entry, so joining the patterns gives an empty text.
    QTest::newRow("22 no patterns") << "filefilter" << "patterns" << list("patterns", {}) << "patterns" << "";
    QTest::newRow("22 regexp") << "filefilter" << "regexp" << list("regexp", {".*"}) << "regexp"
                               << "Regular expression defined";
    QTest::newRow("22 file types") << "filefilter" << "types" << list("types", {"PDF (*.pdf)"}) << "types"
                                   << "File types defined";
    // With one library chosen its name is shown; from the second on, as in the next row, a summary
    // replaces the names.
    QTest::newRow("22 one library") << "string" << "askplugin2" << list("askplugin2", {"Lib A"}) << "askplugin2"
                                    << "Lib A";
    QTest::newRow("22 two libraries") << "string" << "askplugin2" << list("askplugin2", {"Lib A", "Lib B"})
                                      << "askplugin2" << "Select many from library defined";
    QTest::newRow("22 e-mail info") << "string" << "einfoedit" << emailInfo("a@x.com", "") << "einfoedit"
                                    << "Email info defined";
    // The single entry is an EmailInfo with nothing set. The summary depends on the description
    // being there, not on what its entry holds.
    QTest::newRow("22 e-mail info map")
        << "mapeinfoedit" << "mapeinfoedit" << XMLValueProcessor::emailInfoToXml("mapeinfoedit", {EmailInfo()})
        << "mapeinfoedit" << "Email info map defined";
    QTest::newRow("22 accounts") << "string" << "accountsdef" << list("accountsdef", {"u;p"}) << "accountsdef"
                                 << "Email accounts defined";
    // Unlike an empty pattern list, an empty metadata list still reads as defined. The same holds
    // for the other field lists below that are built with {}.
    QTest::newRow("22 editable metadata") << "fieldsdef" << "metadatafieldsedit" << list("metadatafieldsedit", {})
                                          << "metadatafieldsedit" << "Editable metadata fields defined";
    QTest::newRow("22 read-only metadata") << "fieldsdef" << "metadatafieldsread" << list("metadatafieldsread", {})
                                           << "metadatafieldsread" << "Read-only metadata fields defined";
    QTest::newRow("22 global data fields")
        << "string" << "globaldatafieldsedit" << fields("globaldatafieldsedit", {{"t", "s", "v"}})
        << "globaldatafieldsedit" << "Global data fields defined";
    QTest::newRow("22 private data fields") << "string" << "userdatafieldsedit" << fields("userdatafieldsedit", {})
                                            << "userdatafieldsedit" << "Private data fields defined";
    QTest::newRow("22 script metadata fields")
        << "string" << "codewrightmetadatafieldsedit" << fields("codewrightmetadatafieldsedit", {})
        << "codewrightmetadatafieldsedit" << "Metadata fields defined";
    QTest::newRow("22 metadata fields") << "fieldsdef" << "metadatafields" << list("metadatafields", {})
                                        << "metadatafields" << "Metadata fields defined";
    QTest::newRow("22 string list") << "stringlist" << "stringlist" << list("stringlist", {"a"}) << "stringlist"
                                    << "String list defined";
    // The described type "filetype" has no summary of its own, so the value falls through the
    // later rules and comes out unchanged, as its XML.
    QTest::newRow("22 other described type goes on") << "string" << "filetype" << list("filetype", {"a"})
                                                     << "types;filetype" << list("filetype", {"a"});
    // "types" is offered, but the value is a plain path and not a description. Rule 22 has to let
    // it pass on to rule 23 instead of returning an empty text.
    QTest::newRow("22 no description goes on") << "path" << "choosefolder" << "C:/in" << "types;choosefolder"
                                               << nativePath("C:/in");
    // 23: paths with this platform's separators.
    QTest::newRow("23 path") << "path" << "choosefolder" << "C:/jobs/in" << "choosefolder"
                             << nativePath("C:/jobs/in");
    // The type is a plain string, so the editor key makes this a path. The key carries a file
    // filter after the bar, so comparing it with "choosefile" as a whole would miss it.
    QTest::newRow("23 choose-file editor") << "string" << "choosefile|PDF (*.pdf)" << "/home/ann/b.pdf"
                                           << "choosefile|PDF (*.pdf)"
                                           << nativePath("/home/ann/b.pdf");
    // Expected as it stands on each platform: a stored backslash is not turned into a slash where
    // slashes are native.
    QTest::newRow("23 backslashes kept") << "path" << "choosefolder" << "C:\\jobs\\in" << "choosefolder"
                                         << "C:\\jobs\\in";
    // 24: special choices named by their editor.
    QTest::newRow("24 all files") << "filefilter" << "all" << "All Files" << "all;patterns" << "All files";
    QTest::newRow("24 no folders") << "folderfilter" << "no" << "No Folders" << "no;patterns" << "No folders";
    QTest::newRow("24 none") << "string" << "none" << "None" << "none;inline" << "None";
    QTest::newRow("24 nobool") << "bool" << "nobool" << "No" << "nobool;inline" << "No";
    // In contrast to "19 editor not offered", this label appears although "jobname" is missing
    // from the list: the current editor and the matching value are enough.
    QTest::newRow("24 job name without list key") << "string" << "jobname" << "#jobname#" << "inline" << "Job name";
    // The current editor "none" stores "None". An empty value is not that choice, so the label
    // must not stand in for it.
    QTest::newRow("24 not for an ordinary value") << "string" << "none" << "" << "none;inline" << "";
    // A value names the choice that stores it (the pairs of editPropertyValue), not any choice that
    // happens to be current: "No Files" under "all" read "All files".
    QTest::newRow("24 another choice's value") << "filefilter" << "all" << "No Files" << "all;no;patterns"
                                               << "No Files";
    // The value belongs to the folder wording of the "all" choice while the type is a file filter.
    // The label follows the type, hence "All files" and not "All folders".
    QTest::newRow("24 a choice's value for the other type") << "filefilter" << "all" << "All Folders"
                                                             << "all;patterns" << "All files";
    // 25: the value itself.
    QTest::newRow("25 external editor") << "string" << "external" << "plain" << "external" << "plain";
}

// Runs once for each row of displayText_data. The current row is all it reads, so rows can be
// added, removed or reordered freely.
void tst_GenericValueOverrider::displayText()
{
    QFETCH(QString, type);
    QFETCH(QString, editor);
    QFETCH(QString, value);
    QFETCH(QString, editors);
    QFETCH(QString, text);
    // The actual text goes first and the expected one second, which is how QCOMPARE labels them in
    // a failure message.
    QCOMPARE(GenericValueOverrider::displayText(type, editor, value, editors), text);
}

// The same five columns as for displayText, but the text expected is the longer one for the tool
// tip. Where the value column says "defined", the detail often reads the contents out, so each
// secret needs its own row here as well.
void tst_GenericValueOverrider::detailText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("text");

    // 1: value descriptions.
    QTest::newRow("1 password list") << "password" << "stringlist" << list("stringlist", {"pw"})
                                     << "stringlist" << "*******";
    // Each field ends with a line break, the last one included, so the text is built by appending
    // "name = value\n" per field and not by joining.
    QTest::newRow("1 private data fields")
        << "string" << "userdatafieldsedit"
        << fields("userdatafieldsedit", {{"Customer", "", "ACME"}, {"Order", "", "7"}}) << "userdatafieldsedit"
        << "Customer = ACME\nOrder = 7\n";
    QTest::newRow("1 script metadata fields") << "string" << "codewrightmetadatafieldsedit"
                                              << fields("codewrightmetadatafieldsedit", {{"T", "XML", "f.xml"}})
                                              << "codewrightmetadatafieldsedit" << "T = f.xml\n";
    // For global fields the middle string of each definition is listed; the names "a" and "b" and
    // the values "1" and "2" do not appear.
    QTest::newRow("1 global data fields")
        << "string" << "globaldatafieldsedit"
        << fields("globaldatafieldsedit", {{"a", "Flow", "1"}, {"b", "Server", "2"}}) << "globaldatafieldsedit"
        << "Flow\nServer\n";
    QTest::newRow("1 metadata fields") << "fieldsdef" << "metadatafieldsedit"
                                       << list("metadatafieldsedit", {"x"}) << "metadatafieldsedit" << "";
    // The recipients are one string and are not split at the semicolon. An empty line separates
    // them from the body.
    QTest::newRow("1 e-mail info") << "string" << "einfoedit" << emailInfo("a@x.com;b@x.com", "Hello")
                                   << "einfoedit" << "To: a@x.com;b@x.com\n\nHello";
    // Without recipients the "To: " part goes, but the two line breaks before the body stay.
    QTest::newRow("1 e-mail info without recipients") << "string" << "einfoedit" << emailInfo("", "Hi")
                                                      << "einfoedit" << "\n\nHi";
    QTest::newRow("1 e-mail info without entry")
        << "string" << "einfoedit" << XMLValueProcessor::emailInfoToXml("einfoedit", {}) << "einfoedit"
        << "";
    // The value column has a summary for this type, but the detail rules have none, so the XML
    // itself is expected. Both calls must therefore produce identical text.
    QTest::newRow("1 e-mail info map goes on") << "string" << "mapeinfoedit"
                                               << XMLValueProcessor::emailInfoToXml("mapeinfoedit", {EmailInfo()})
                                               << "mapeinfoedit"
                                               << XMLValueProcessor::emailInfoToXml("mapeinfoedit", {EmailInfo()});
    // Libraries are joined, so no line break follows the last one, unlike the fields above and the
    // accounts below.
    QTest::newRow("1 libraries") << "string" << "askplugin2" << list("askplugin2", {"A", "B"})
                                 << "askplugin2" << "A\nB";
    QTest::newRow("1 types") << "filefilter" << "types" << list("types", {"PDF (*.pdf)"}) << "types"
                             << "PDF (*.pdf)";
    QTest::newRow("1 no patterns") << "filefilter" << "patterns" << list("patterns", {}) << "patterns"
                                   << "";
    // Two passwords of three characters give the same seven asterisks as the single "pw" in the
    // first row, so the mask tells neither number nor length.
    QTest::newRow("1 password definitions never in clear")
        << "stringlist" << "passwdef" << list("passwdef", {"pw1", "pw2"}) << "passwdef" << "*******";
    // The description claims to be an ordinary string list, which would be read out. The
    // "passwdef" editor has to overrule the described type.
    QTest::newRow("1 password definitions as a string list never in clear")
        << "stringlist" << "passwdef" << list("stringlist", {"pw1"}) << "passwdef" << "*******";
    // An account is stored as "name;password" and just the part before the semicolon may appear:
    // "alice;s3cret" becomes "alice".
    QTest::newRow("1 accounts without passwords")
        << "string" << "accountsdef" << list("accountsdef", {"alice;s3cret", "bob;hunter2"})
        << "accountsdef" << "alice\nbob\n";
    QTest::newRow("1 no accounts") << "string" << "accountsdef" << list("accountsdef", {})
                                   << "accountsdef" << "";
    QTest::newRow("1 script") << "bool" << "scriptexp" << list("scriptexp", {"job.size() > 0"})
                              << "inline;scriptexp" << "job.size() > 0";
    // An empty script does not end the search for a text as empty patterns do: the value goes on
    // to the later rules and is shown as its XML.
    QTest::newRow("1 empty script goes on") << "bool" << "scriptexp" << list("scriptexp", {})
                                            << "scriptexp" << list("scriptexp", {});
    // 2-4: editors whose value is shown as it is, or not at all.
    QTest::newRow("2 text with variables") << "string" << "sltextwithvar" << "[Job.Name]"
                                           << "sltextwithvar" << "[Job.Name]";
    QTest::newRow("3 database connections") << "dbconnections" << "dbconnections" << "<x/>"
                                            << "dbconnections" << "";
    QTest::newRow("3 XMP rules") << "string" << "updatexmprules" << "<x/>" << "updatexmprules" << "";
    QTest::newRow("4 library item") << "string" << "askplugin" << "Standard" << "askplugin"
                                    << "Standard";
    // Nothing is reshaped here: the slash is not made native and the line break stays, whereas the
    // value column puts a description on one line.
    QTest::newRow("4 description") << "string" << "description" << "a/b\nc" << "description"
                                   << "a/b\nc";
    // 5: paths.
    QTest::newRow("5 path") << "path" << "choosefolder" << "C:/jobs/in" << "choosefolder"
                            << nativePath("C:/jobs/in");
    // The tool tip keeps the stored placeholder, where the value column shows "Auto-managed" for
    // it.
    QTest::newRow("5 auto-managed stays") << "path" << "automanaged" << "#automanaged#"
                                          << "automanaged;choosefolder" << "#automanaged#";
    QTest::newRow("5 default stays") << "path" << "default" << "Default" << "default" << "Default";
    // 6-7: secrets are masked, whatever shows the value as it is otherwise (no tag shows a secret).
    QTest::newRow("6 password") << "password" << "inline" << "abc" << "inline" << "***";
    QTest::newRow("6 hidden string") << "string" << "inline" << "abcd" << "inline;hidden" << "****";
    // The "hidden" key masks even when no "inline" field is offered beside it. Five characters
    // give five asterisks.
    QTest::newRow("6 hidden without the field") << "string" << "inline" << "ftp.x" << "hidden" << "*****";
    QTest::newRow("6 password without editor") << "password" << "" << "abc" << "" << "***";
    QTest::newRow("6 password as text with variables") << "password" << "sltextwithvar" << "abc"
                                                       << "sltextwithvar" << "***";
    QTest::newRow("6 hidden, set by a text dialog") << "string" << "description" << "a/b" << "inline;hidden;description"
                                                    << "***";
    QTest::newRow("6 hidden list, never read out") << "string" << "stringlist" << list("stringlist", {"pw"})
                                                   << "inline;hidden;stringlist" << "*******";
    // This is a plain text of three characters, yet it gets the fixed mask of seven: offered
    // "passwdef" makes it a password list, whose length is not told.
    QTest::newRow("6 password list without editor") << "stringlist" << "" << "pw1" << "passwdef"
                                                    << "*******";
    // Described by the value, as the value column reads it ("Passwords defined").
    QTest::newRow("6 password list in a password field") << "password" << "inline" << list("passwdef", {"pw1"})
                                                         << "inline" << "*******";
    QTest::newRow("6 password empty") << "password" << "inline" << "" << "inline" << "";
    QTest::newRow("7 plain") << "string" << "inline" << "value" << "inline" << "value";
}

// The counterpart of displayText: it fetches the same columns, filled by detailText_data, and
// passes them on in the same order.
void tst_GenericValueOverrider::detailText()
{
    QFETCH(QString, type);
    QFETCH(QString, editor);
    QFETCH(QString, value);
    QFETCH(QString, editors);
    QFETCH(QString, text);
    QCOMPARE(GenericValueOverrider::detailText(type, editor, value, editors), text);
}

// Runs with a QCoreApplication and without a display, which is enough because just strings are
// compared. The .moc include after it is needed since the class with Q_OBJECT is declared in this
// source file.
QTEST_GUILESS_MAIN(tst_GenericValueOverrider)
#include "tst_GenericValueOverrider.moc"
