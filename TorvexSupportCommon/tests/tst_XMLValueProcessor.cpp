// Value descriptions: round trips of value lists, e-mail infos and data fields, the reader's edge
// cases, and the default-locations resource.
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

using TorvexSupportCommon::XMLValueProcessor;

// Checks both directions of the value descriptions: static writers turn value lists, e-mail infos
// and data fields into XML text, and a processor built on such text reads it back through its
// getters. A method ending in "_data" fills the table for the test it is named after, which runs
// once for each row. Round trips compare what was read with what was written, so an error made
// alike in writer and reader would pass them; other tests therefore look at the written text
// through QDomDocument or as plain text. Hand-written texts cover what the writers do not produce.
// The metatype declarations let the list and struct types travel through the test tables.
Q_DECLARE_METATYPE(EmailInfo)
Q_DECLARE_METATYPE(QList<EmailInfo>)
Q_DECLARE_METATYPE(QList<DataFieldDefinition>)

namespace {

// The result of setContent is not looked at, so a text that does not parse shows only in the
// comparisons the caller makes on the document.
QDomDocument parsed(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document;
}

// Three strings stand side by side here, so a swapped pair compiles; the order is body, addresses,
// subfolder.
EmailInfo emailInfo(const QString& body, const QString& sendTo, const QString& subfolder, bool useHtml)
{
    EmailInfo info;
    info.body = body;
    info.sendTo = sendTo;
    info.subfolderName = subfolder;
    info.useHtml = useHtml;
    return info;
}

// The second argument fills one member that is written as "scope" or as "model", depending on the
// editor key.
DataFieldDefinition field(const QString& tag, const QString& scopeOrModel, const QString& value)
{
    return DataFieldDefinition{tag, scopeOrModel, value};
}

} // namespace

class tst_XMLValueProcessor : public QObject
{
    Q_OBJECT

private slots:
    void valueListRoundTrip_data();
    void valueListRoundTrip();
    void typesGetTheirPatterns_data();
    void typesGetTheirPatterns();
    void writerHasNoDeclarationAndIndentsByOne();
    void emailInfoRoundTrip_data();
    void emailInfoRoundTrip();
    void emailInfoIsEmpty_data();
    void emailInfoIsEmpty();
    void dataFieldRoundTrip_data();
    void dataFieldRoundTrip();
    void dataFieldAttributesFollowTheEditorKey();
    void dataFieldsOfAnotherKeyGiveTheRootAlone();
    void reading_data();
    void reading();
    void defaultLocationsResource();
};

void tst_XMLValueProcessor::valueListRoundTrip_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("values");
    // The spaced item and the one with markup characters must come back unchanged: nothing is
    // trimmed, and "<", "&" and the quotes are escaped on the way out.
    QTest::newRow("string list") << "stringlist" << QStringList{"first", " spaced ", "a < b & \"c\""};
    QTest::newRow("library lists") << "askplugin2" << QStringList{"Library one"};
    QTest::newRow("file types") << "types" << QStringList{"PDF (*.pdf)", "TIFF"};
    // The line break is part of the one item; it must not split it into two.
    QTest::newRow("multi-line item") << "stringlist" << QStringList{"line 1\nline 2"};
    // Without items the type must still come back, as it stands on the root element and not on the
    // entries.
    QTest::newRow("no items") << "patterns" << QStringList();
}

void tst_XMLValueProcessor::valueListRoundTrip()
{
    QFETCH(QString, type);
    QFETCH(QStringList, values);
    const XMLValueProcessor read(XMLValueProcessor::valueListToXml(type, values));
    QCOMPARE(read.type(), type);
    QCOMPARE(read.values(), values);
    // The type decides which list is filled, so a plain value list must leave the other two empty.
    QVERIFY(read.emailInfos().isEmpty());
    QVERIFY(read.dataFields().isEmpty());
}

void tst_XMLValueProcessor::typesGetTheirPatterns_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("patterns");
    // The patterns are what stands inside the last pair of brackets; an item without such a pair
    // is its own pattern.
    QTest::newRow("name and brackets") << "Images (*.tif;*.jpg)" << "*.tif;*.jpg";
    QTest::newRow("no brackets") << "*.pdf" << "*.pdf";
    // "(x)" belongs to the name here: the search goes from the end, so "*.eps" is taken and not
    // "x".
    QTest::newRow("last brackets win") << "A (x) (*.eps)" << "*.eps";
    // The bracket is never closed, so the item counts as having none and is taken whole.
    QTest::newRow("only an opening bracket") << "Odd (*.x" << "Odd (*.x";
}

void tst_XMLValueProcessor::typesGetTheirPatterns()
{
    QFETCH(QString, item);
    QFETCH(QString, patterns);
    const QDomDocument types = parsed(XMLValueProcessor::valueListToXml(QStringLiteral("types"), {item}));
    const QDomElement value = types.documentElement().firstChildElement(QStringLiteral("Value"));
    // The element keeps the item as given, name and brackets included; the patterns are an
    // addition in the attribute.
    QCOMPARE(value.text(), item);
    QCOMPARE(value.attribute(QStringLiteral("patterns")), patterns);

    // The same item under another type must get no attribute, even where it has brackets.
    const QDomDocument list = parsed(XMLValueProcessor::valueListToXml(QStringLiteral("stringlist"), {item}));
    const QDomElement plain = list.documentElement().firstChildElement(QStringLiteral("Value"));
    QVERIFY(!plain.hasAttribute(QStringLiteral("patterns")));
}

// Compared as text, since the reader accepts other layouts too: a declaration, a wider indentation
// or a missing last line break would pass the round trips and fails only here.
void tst_XMLValueProcessor::writerHasNoDeclarationAndIndentsByOne()
{
    QCOMPARE(XMLValueProcessor::valueListToXml(QStringLiteral("stringlist"), {QStringLiteral("a")}),
             QStringLiteral("<ValueDescription Type=\"stringlist\">\n <Value>a</Value>\n</ValueDescription>\n"));
}

void tst_XMLValueProcessor::emailInfoRoundTrip_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<EmailInfo>>("infos");
    // The blank line in the body must survive, and the two addresses stay one string with their
    // semicolon.
    QTest::newRow("single, plain") << "einfoedit"
                                   << QList<EmailInfo>{emailInfo("Hello\n\nBye", "a@x.com;b@x.com", "", false)};
    // The second entry has neither body nor addresses and must still come back in its place; its
    // key "<all>" also needs escaping.
    QTest::newRow("map, html and plain")
        << "mapeinfoedit"
        << QList<EmailInfo>{emailInfo("<b>Hi</b>", "a@x.com", "Proofs", true), emailInfo("", "", "<all>", false)};
    QTest::newRow("no entries") << "einfoedit" << QList<EmailInfo>();
}

void tst_XMLValueProcessor::emailInfoRoundTrip()
{
    QFETCH(QString, type);
    QFETCH(QList<EmailInfo>, infos);
    const QString xml = XMLValueProcessor::emailInfoToXml(type, infos);
    const XMLValueProcessor read(xml);
    QCOMPARE(read.type(), type);
    QCOMPARE(read.emailInfos(), infos);
    QVERIFY(read.values().isEmpty());
    // "UseHtml" is written as "Yes" or "No".
    const QDomDocument written = parsed(xml);
    // Steps through the written elements in line with the entries, which relies on one "Value" for
    // each entry in the same order. Should an element be missing, the null element gives an empty
    // attribute and the comparison fails without a crash.
    QDomElement value = written.documentElement().firstChildElement(QStringLiteral("Value"));
    for (const EmailInfo& info : infos) {
        QCOMPARE(value.attribute(QStringLiteral("UseHtml")), info.useHtml ? QStringLiteral("Yes") : QStringLiteral("No"));
        value = value.nextSiblingElement();
    }
}

void tst_XMLValueProcessor::emailInfoIsEmpty_data()
{
    QTest::addColumn<EmailInfo>("info");
    QTest::addColumn<bool>("empty");
    // The key and the flag alone do not make an entry worth keeping.
    QTest::newRow("default") << EmailInfo() << true;
    QTest::newRow("key and html only") << emailInfo("", "", "Proofs", true) << true;
    // Addresses alone are enough to keep an entry, and so is a body alone in the next row.
    QTest::newRow("addresses") << emailInfo("", "a@x.com", "", false) << false;
    QTest::newRow("body") << emailInfo("Hello", "", "", false) << false;
}

void tst_XMLValueProcessor::emailInfoIsEmpty()
{
    QFETCH(EmailInfo, info);
    QFETCH(bool, empty);
    QCOMPARE(info.isEmpty(), empty);
}

void tst_XMLValueProcessor::dataFieldRoundTrip_data()
{
    QTest::addColumn<QString>("editorKey");
    QTest::addColumn<QList<DataFieldDefinition>>("fields");
    // "Owner" has an empty value: the field must still be written and read as an entry of its own.
    QTest::newRow("global data fields")
        << "globaldatafieldsedit"
        << QList<DataFieldDefinition>{field("Counter", "Flow", "1"), field("Owner", "Server", "")};
    // The scope is left empty because this key writes neither "scope" nor "model"; a text there
    // would be lost and the round trip would fail.
    QTest::newRow("private data fields") << "userdatafieldsedit"
                                         << QList<DataFieldDefinition>{field("Customer", "", "ACME & Sons")};
    QTest::newRow("script metadata fields")
        << "codewrightmetadatafieldsedit" << QList<DataFieldDefinition>{field("Ticket", "JDF", "C:/t/ticket.jdf")};
}

void tst_XMLValueProcessor::dataFieldRoundTrip()
{
    QFETCH(QString, editorKey);
    QFETCH(QList<DataFieldDefinition>, fields);
    const XMLValueProcessor read(XMLValueProcessor::dataFieldsToXml(editorKey, fields));
    QCOMPARE(read.type(), editorKey);
    QCOMPARE(read.dataFields(), fields);
}

// Pins the element name and the attributes for each key, which a round trip can't show. The value
// is written twice, as the attribute "Default" and as the element's text, and both must hold it.
void tst_XMLValueProcessor::dataFieldAttributesFollowTheEditorKey()
{
    // Three different letters, so that a value ending up in the wrong attribute is noticed.
    const DataFieldDefinition definition = field("T", "S", "V");
    struct Case
    {
        const char* key;
        const char* element;
        const char* scopeAttribute; // null: neither "scope" nor "model"
    };
    const Case cases[] = {
        {"globaldatafieldsedit", "globaldatafield", "scope"},
        {"userdatafieldsedit", "userdatafield", nullptr},
        {"codewrightmetadatafieldsedit", "codewrightmetadatafield", "model"},
    };
    // A failing QCOMPARE leaves the whole method, so the cases after the first failing one are not
    // run.
    for (const Case& c : cases) {
        const QDomDocument written = parsed(XMLValueProcessor::dataFieldsToXml(c.key, {definition}));
        const QDomElement element = written.documentElement().firstChildElement();
        QCOMPARE(element.tagName(), QLatin1String(c.element));
        QCOMPARE(element.attribute("tag"), QStringLiteral("T"));
        QCOMPARE(element.attribute("Default"), QStringLiteral("V"));
        QCOMPARE(element.text(), QStringLiteral("V"));
        // The null check comes first because the key for user data fields has no such attribute;
        // both expectations are then false. For "model" this line expects false and the next one
        // true.
        QCOMPARE(element.hasAttribute("scope"), c.scopeAttribute && qstrcmp(c.scopeAttribute, "scope") == 0);
        QCOMPARE(element.hasAttribute("model"), c.scopeAttribute && qstrcmp(c.scopeAttribute, "model") == 0);
        if (c.scopeAttribute)
            QCOMPARE(element.attribute(c.scopeAttribute), QStringLiteral("S"));
    }
}

// A key that is not one of the data field editors drops the fields without an error: one field
// goes in, and only the closed root with its type comes out.
void tst_XMLValueProcessor::dataFieldsOfAnotherKeyGiveTheRootAlone()
{
    QCOMPARE(XMLValueProcessor::dataFieldsToXml(QStringLiteral("stringlist"), {field("T", "S", "V")}),
             QStringLiteral("<ValueDescription Type=\"stringlist\"/>\n"));
}

// Each row gives a text and what every getter must return for it. Two outcomes differ for bad
// input: a broken text keeps its type and the entries finished before the break, while a refused
// one gives nothing at all, not even the type.
void tst_XMLValueProcessor::reading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QList<EmailInfo>>("infos");
    QTest::addColumn<QList<DataFieldDefinition>>("fields");

    QTest::newRow("empty text") << "" << "" << QStringList() << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // A plain path can arrive where a description is expected; it reads as no type and no entries.
    QTest::newRow("not xml") << "C:/jobs/in" << "" << QStringList() << QList<EmailInfo>()
                             << QList<DataFieldDefinition>();
    // Missing attributes read as empty texts and as no HTML; the body comes from the element's
    // text.
    QTest::newRow("e-mail value without attributes")
        << "<ValueDescription Type=\"einfoedit\"><Value>Body</Value></ValueDescription>"
        << "einfoedit" << QStringList() << QList<EmailInfo>{emailInfo("Body", "", "", false)}
        << QList<DataFieldDefinition>();
    // Only the exact "Yes" switches HTML on. The comparison minds upper and lower case, so "yes"
    // reads as false.
    QTest::newRow("UseHtml other than Yes")
        << "<ValueDescription Type=\"mapeinfoedit\"><Value UseHtml=\"yes\">B</Value></ValueDescription>"
        << "mapeinfoedit" << QStringList() << QList<EmailInfo>{emailInfo("B", "", "", false)}
        << QList<DataFieldDefinition>();
    // Both places hold a value and differ, which shows the order of preference: "text" is taken,
    // "attr" is not.
    QTest::newRow("text wins over Default")
        << "<ValueDescription Type=\"userdatafieldsedit\"><userdatafield tag=\"t\" Default=\"attr\">text</userdatafield>"
           "</ValueDescription>"
        << "userdatafieldsedit" << QStringList() << QList<EmailInfo>()
        << QList<DataFieldDefinition>{field("t", "", "text")};
    // White space inside the element belongs to the value, while the line breaks and blanks
    // between the elements add nothing to it.
    QTest::newRow("white space kept")
        << "<ValueDescription Type=\"stringlist\">\n <Value>  a \n b </Value>\n</ValueDescription>"
        << "stringlist" << QStringList{"  a \n b "} << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The value is put together from three pieces: "<x>" from the CDATA section, "&" from the
    // named entity and "A" from character 65.
    QTest::newRow("CDATA and entities")
        << "<ValueDescription Type=\"stringlist\"><Value><![CDATA[<x>]]>&amp;&#65;</Value></ValueDescription>"
        << "stringlist" << QStringList{"<x>&A"} << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The text "x" of the unknown element must not run into the value that follows it.
    QTest::newRow("unknown elements passed over")
        << "<ValueDescription Type=\"stringlist\"><Other>x</Other><Value>a</Value></ValueDescription>"
        << "stringlist" << QStringList{"a"} << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // An entry counts only once its end tag is read: "a" is complete, while "b" meets a wrong end
    // tag and is dropped.
    QTest::newRow("malformed keeps what came before")
        << "<ValueDescription Type=\"stringlist\"><Value>a</Value><Value>b</Valu></ValueDescription>"
        << "stringlist" << QStringList{"a"} << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The text ends inside the second value, so "b" never gets its end tag and only "a" stays.
    QTest::newRow("cut short") << "<ValueDescription Type=\"types\"><Value>a</Value><Value>b"
                               << "types" << QStringList{"a"} << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The empty type shows that the text is refused as a whole; with the entity merely left out,
    // "stringlist" would still be read.
    QTest::newRow("document type refused")
        << "<!DOCTYPE ValueDescription [<!ENTITY big \"xxxxxxxx\">]>"
           "<ValueDescription Type=\"stringlist\"><Value>&big;</Value></ValueDescription>"
        << "" << QStringList() << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The nested elements ask for the full permitted depth and stand inside two more, the root and
    // the "Value", so the total goes past the limit.
    QTest::newRow("nested too deep")
        << QStringLiteral("<ValueDescription Type=\"stringlist\"><Value>%1</Value></ValueDescription>")
               .arg(FoundationTest::nestedElements(GXmlBounds::MaxXmlDepth))
        << "" << QStringList() << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The complete value "a" stands before the deep part and is still not returned: passing the
    // limit discards the text, unlike a syntax error.
    QTest::newRow("100,000 levels")
        << QStringLiteral("<ValueDescription Type=\"stringlist\"><Value>a</Value>%1</ValueDescription>")
               .arg(FoundationTest::nestedElements(100000))
        << "" << QStringList() << QList<EmailInfo>() << QList<DataFieldDefinition>();
    // The same for the number of attributes on one element, again with a good value in front that
    // must not come back.
    QTest::newRow("100,000 attributes")
        << QStringLiteral("<ValueDescription Type=\"stringlist\"><Value>a</Value>%1</ValueDescription>")
               .arg(FoundationTest::elementWithAttributes(100000))
        << "" << QStringList() << QList<EmailInfo>() << QList<DataFieldDefinition>();
    QTest::newRow("external entity never loaded")
        << "<!DOCTYPE ValueDescription [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
           "<ValueDescription Type=\"stringlist\"><Value>&secret;</Value></ValueDescription>"
        << "" << QStringList() << QList<EmailInfo>() << QList<DataFieldDefinition>();
}

void tst_XMLValueProcessor::reading()
{
    QFETCH(QString, xml);
    QFETCH(QString, type);
    QFETCH(QStringList, values);
    QFETCH(QList<EmailInfo>, infos);
    QFETCH(QList<DataFieldDefinition>, fields);
    const XMLValueProcessor read(xml);
    QCOMPARE(read.type(), type);
    QCOMPARE(read.values(), values);
    QCOMPARE(read.emailInfos(), infos);
    QCOMPARE(read.dataFields(), fields);
    // No row describes default locations, so a value or field that strays into that map is noticed
    // here.
    QVERIFY(read.defaultLocations().isEmpty());
}

void tst_XMLValueProcessor::defaultLocationsResource()
{
    QFile resource(QStringLiteral(":/xml/xml_DefaultLocations_WIN.xml"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(resource.readAll());
    const XMLValueProcessor read(text);

    // The resource is indented: each entry must be exactly its element's text, no line break.
    QMap<QString, QString> expected;
    const QDomDocument document = parsed(text);
    const QDomElement root = document.documentElement();
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement())
        expected.insert(entry.tagName(), entry.text());
    // Without the fixed count, a resource that does not parse would give an empty map on both
    // sides and pass.
    QCOMPARE(expected.size(), 2);
    QCOMPARE(read.defaultLocations(), expected);
    // Iterating a QMap gives its values. A folder with blanks or a line break at its ends would
    // mean that the resource itself is laid out wrongly, which the comparison above can't tell.
    for (const QString& folder : expected)
        QVERIFY(!folder.isEmpty() && folder == folder.trimmed());
    // Default locations carry no type and must not show up as values either.
    QVERIFY(read.type().isEmpty());
    QVERIFY(read.values().isEmpty());
}

// Runs on a QCoreApplication, so the tests need no display. The moc file is included below because
// the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_XMLValueProcessor)
#include "tst_XMLValueProcessor.moc"
