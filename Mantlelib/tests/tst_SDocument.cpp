/*
 * Parses small XML texts into SDocument and compares its tree, XPath results, line numbers and
 * error handling with values worked out by hand. Valid input usually goes through read(), and a
 * test then either walks the tree or evaluates an expression. One evaluation call returns text
 * plus a kind number, the other fills separate lists of nodes and attributes. The tests share only
 * the constant texts below, so they do not depend on each other's order, but many expectations
 * count the elements of those texts.
 */
#include "Mantlelib/Xml/SDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace QVCore;

namespace {

// The blanks and line breaks between the elements matter: treeOfMixedContent expects them not to
// appear as children. The second item has text on both sides of sub, which gives it two text
// nodes, "second" and "tail".
const QByteArray kMixed = "<root a=\"1\" b=\"two\">\n"
                          " <item>first</item>\n"
                          " <item>second<sub/>tail</item>\n"
                          " <!--note-->\n"
                          " <empty/>\n"
                          "</root>\n";

// The unprefixed elements here are in the default namespace, while xyz:Extra is in one with a
// declared prefix. No "jdf" prefix is declared, so paths that use it rely on the default map.
const QByteArray kJdf = "<JDF xmlns=\"http://www.CIP4.org/JDFSchema_1_1\" xmlns:xyz=\"urn:xyz\" ID=\"n1\" Type=\"Product\">"
                        "<ResourcePool><Component Class=\"Quantity\" ID=\"c1\"/><Component ID=\"c2\"/></ResourcePool>"
                        "<xyz:Extra>v</xyz:Extra></JDF>";

// The same element names in no namespace at all, so unprefixed paths match.
const QByteArray kPlainJdf = "<JDF ID=\"n1\"><ResourcePool><Component ID=\"c1\"/></ResourcePool></JDF>";

// A failed parse only logs a warning and the document is returned all the same, so a mistake in a
// test's XML shows up in that test's later comparisons.
SDocument read(const QByteArray& content, bool formatted = false)
{
    SDocument document;
    QString error;
    if (!document.setContent(content, formatted, &error))
        qWarning("not read: %s", qPrintable(error));
    return document;
}

QStringList namesOf(const QList<SNode>& nodes)
{
    QStringList names;
    for (const SNode& node : nodes)
        names << node.nodeName();
    return names;
}

// Gives the first match, or a default-constructed SNode if the path finds no node. The success
// flag is dropped, and a path that picks attributes also ends up with no node.
SNode select(const SDocument& document, const QString& path)
{
    QList<SNode> nodes;
    QList<SAttribute> attributes;
    document.evaluateXPathToNodes(path, nodes, attributes);
    return nodes.value(0);
}

} // namespace

class tst_SDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills a table, and
    // the test runs once for each row.
    void evaluationKinds_data();
    void evaluationKinds();
    void selectsNodesAndAttributes();
    void selectsTextNodes();
    void jdfPathsWithDefaultNamespace();
    void defaultMapWithoutDefaultNamespace();
    void treeOfMixedContent();
    void nodePathsAndAncestry();
    void lineNumbers();
    void bigLineNumbers();
    void entitiesStayReferences();
    void runawayExpressionStops();
    void unreadableContent_data();
    void unreadableContent();
};

void tst_SDocument::evaluationKinds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expression");
    // 1 stands for a node set, 2 for a boolean, 3 for a number and 4 for a string.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");

    // Two items match, but the text of a node set is that of its first node. The next row shows
    // that an empty set still has kind 1, with empty text, and is no error.
    QTest::newRow("node set") << kMixed << "/root/item" << 1 << "first";
    QTest::newRow("empty node set") << kMixed << "/root/none" << 1 << "";
    QTest::newRow("boolean") << kMixed << "count(/root/item) = 2" << 2 << "true";
    QTest::newRow("number") << kMixed << "count(//item) + 0.5" << 3 << "2.5";
    QTest::newRow("string") << kMixed << "string(/root/@b)" << 4 << "two";
    QTest::newRow("jdf: path") << kJdf << "/jdf:JDF/jdf:ResourcePool/jdf:Component[2]/@ID" << 1 << "c2";
    QTest::newRow("declared prefix") << kJdf << "string(//xyz:Extra)" << 4 << "v";
    // Both this key and jdf lead to the default namespace. A prefix is needed because XPath 1.0
    // takes an unprefixed name to mean no namespace.
    QTest::newRow("default namespace key") << kJdf << "string(/default_torvex_ns:JDF/@Type)" << 4 << "Product";
}

void tst_SDocument::evaluationKinds()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expression);
    const SDocument document = read(content);
    // Starts at a number that is no kind, so a call that leaves it unset fails the comparison.
    int kind = -1;
    const QString value = document.evalXPathToSpecString(expression, kind);
    QTEST(kind, "kind");
    QTEST(value, "value");
}

void tst_SDocument::selectsNodesAndAttributes()
{
    const SDocument document = read(kMixed);
    QList<SNode> nodes;
    QList<SAttribute> attributes;
    // One union covers both outputs: the items and the comment arrive in document order in the
    // node list, and the attribute goes to its own list.
    QVERIFY(document.evaluateXPathToNodes(QStringLiteral("//item | /root/@b | //comment()"), nodes, attributes));
    QCOMPARE(namesOf(nodes), (QStringList {"item", "item", "#comment"}));
    QCOMPARE(attributes.size(), 1);
    QCOMPARE(attributes[0].getQualifiedName(), QStringLiteral("b"));
    QCOMPARE(attributes[0].value(), QStringLiteral("two"));
    QVERIFY(attributes[0].parentNode() == document.documentElement());
    // An attribute found by XPath must equal the same one reached through the tree. Index 1 is b,
    // since attributes keep the order of the text.
    QVERIFY(attributes[0] == document.documentElement().attributes().at(1));
    QVERIFY(attributes[0] != document.documentElement().attributes().at(0));

    // A number is not a node set, so the call returns false. The lists still hold the matches from
    // above, and the next check requires them to be emptied.
    QVERIFY(!document.evaluateXPathToNodes(QStringLiteral("count(//item)"), nodes, attributes));
    QVERIFY(nodes.isEmpty() && attributes.isEmpty());

    int kind = -1;
    // With kind 0 the returned string is the error message, not a value.
    const QString error = document.evalXPathToSpecString(QStringLiteral("/root/["), kind);
    QCOMPARE(kind, 0);
    QVERIFY(!error.isEmpty());
    QVERIFY(!document.evaluateXPathToNodes(QStringLiteral("/root/["), nodes, attributes));
    // An unknown prefix is an error, unlike a known name that matches nothing.
    document.evalXPathToSpecString(QStringLiteral("//undeclared:x"), kind);
    QCOMPARE(kind, 0);
}

void tst_SDocument::selectsTextNodes()
{
    const SDocument document = read(kMixed);
    QList<SNode> nodes;
    QList<SAttribute> attributes;
    QVERIFY(document.evaluateXPathToNodes(QStringLiteral("/root/item[2]/text()"), nodes, attributes));
    QCOMPARE(namesOf(nodes), (QStringList {"#text", "#text"}));
    QVERIFY(nodes[0].isText());
    QCOMPARE(nodes[1].nodeValue(), QStringLiteral("tail"));
    QCOMPARE(nodes[1].parentNode().nodeName(), QStringLiteral("item"));
    // The ancestry runs from the root element down to the node itself and leaves out the document
    // node.
    QCOMPARE(namesOf(nodes[1].nodeAncestry()), (QStringList {"root", "item", "#text"}));
    // Relative to another context node.
    int kind = 0;
    // The path starts at the second item, where sub is a child; the text after sub is "tail".
    QCOMPARE(select(document, QStringLiteral("/root/item[2]")).evalXPathToSpecString(QStringLiteral("string(sub/following-sibling::text())"), kind),
             QStringLiteral("tail"));
}

void tst_SDocument::jdfPathsWithDefaultNamespace()
{
    const SDocument document = read(kJdf);
    const SMap map = document.createDefaultMap();
    QVERIFY(map.contains(QStringLiteral("default_torvex_ns")));
    QCOMPARE(map.value(QStringLiteral("jdf")), QStringLiteral("http://www.CIP4.org/JDFSchema_1_1"));
    QCOMPARE(map.value(QStringLiteral("xyz")), QStringLiteral("urn:xyz"));
    // The default namespace is entered twice, as default_torvex_ns and as jdf; xyz makes three.
    QCOMPARE(map.size(), 3);

    QList<SNode> nodes;
    QList<SAttribute> attributes;
    QVERIFY(document.evaluateXPathToNodes(QStringLiteral("/jdf:JDF/jdf:ResourcePool/jdf:Component"), nodes, attributes));
    QCOMPARE(namesOf(nodes), (QStringList {"Component", "Component"}));
    QCOMPARE(nodes[1].toElement().attribute(QStringLiteral("ID")), QStringLiteral("c2"));
    // Unprefixed names do not find elements in the default namespace.
    QVERIFY(document.evaluateXPathToNodes(QStringLiteral("/JDF/ResourcePool"), nodes, attributes));
    // The call above returned true, so finding nothing counts as success.
    QVERIFY(nodes.isEmpty());
    // Elements in a default namespace have "*" steps in their node path, indexed among the "*" siblings.
    QCOMPARE(select(document, QStringLiteral("//jdf:Component[2]")).nodePath(), QStringLiteral("/*/*[1]/*[2]"));
    // A prefixed element keeps its name, with no index because no sibling shares it. In the path
    // above, ResourcePool needs [1] because "*" also matches xyz:Extra beside it.
    QCOMPARE(select(document, QStringLiteral("//xyz:Extra")).nodePath(), QStringLiteral("/*/xyz:Extra"));
}

void tst_SDocument::defaultMapWithoutDefaultNamespace()
{
    const SDocument document = read(kPlainJdf);
    const SMap map = document.createDefaultMap();
    QVERIFY(!map.contains(QStringLiteral("default_torvex_ns")));
    QVERIFY(!map.contains(QStringLiteral("jdf")));
    int kind = 0;
    QCOMPARE(document.evalXPathToSpecString(QStringLiteral("/JDF/ResourcePool/Component/@ID"), kind),
             QStringLiteral("c1"));
    QCOMPARE(kind, 1);
    QCOMPARE(select(document, QStringLiteral("/JDF/ResourcePool")).nodePath(), QStringLiteral("/JDF/ResourcePool"));

    // A document that declares "jdf" itself keeps its own.
    const SDocument own = read("<a xmlns=\"urn:default\" xmlns:jdf=\"urn:own\"/>");
    QCOMPARE(own.createDefaultMap().value(QStringLiteral("jdf")), QStringLiteral("urn:own"));
    // The default namespace stays reachable under this key even when the document uses jdf for
    // something else.
    QCOMPARE(own.createDefaultMap().value(QStringLiteral("default_torvex_ns")), QStringLiteral("urn:default"));
}

void tst_SDocument::treeOfMixedContent()
{
    const SDocument document = read(kMixed);
    QCOMPARE(document.nodeName(), QStringLiteral("#document"));
    QCOMPARE(namesOf(document.childNodes()), QStringList {"root"});
    const SElement root = document.documentElement();
    QCOMPARE(namesOf(root.childNodes()), (QStringList {"item", "item", "#comment", "empty"}));
    QCOMPARE(namesOf(root.childNodes(QStringLiteral("item"))), (QStringList {"item", "item"}));
    QCOMPARE(root.attributes().size(), 2);
    QCOMPARE(root.attributes().at(0).getQualifiedName(), QStringLiteral("a"));

    const QList<SNode> items = root.childNodes(QStringLiteral("item"));
    QCOMPARE(items[0].nodeValue(), QStringLiteral("first"));
    QCOMPARE(namesOf(items[1].childNodes()), (QStringList {"#text", "sub", "#text"}));
    // The text pieces around sub are joined with nothing between them.
    QCOMPARE(items[1].nodeValue(), QStringLiteral("secondtail"));
    QVERIFY(items[1].previousSiblingElement(QStringLiteral("item")) == items[0]);
    QVERIFY(items[0].previousSiblingElement(QStringLiteral("item")).isNull());
    // Child 3 is the empty element. The comment before it is passed over, so its previous element
    // is the second item.
    QVERIFY(root.childNodes().at(3).previousSiblingElement() == items[1]);
    QVERIFY(items[0].toElement().attributes().isEmpty());
    // Child 2 is the comment, and converting a node that is no element gives a null element.
    QVERIFY(root.childNodes().at(2).toElement().isNull());
    QVERIFY(items[0].getOwnerDocument() == document);
}

void tst_SDocument::nodePathsAndAncestry()
{
    const SDocument document = read(kMixed);
    const SNode sub = select(document, QStringLiteral("//sub"));
    // An index appears only where siblings share a name: there are two items, but one root and one
    // sub.
    QCOMPARE(sub.nodePath(), QStringLiteral("/root/item[2]/sub"));
    QCOMPARE(select(document, QStringLiteral("/root/item[1]")).nodePath(), QStringLiteral("/root/item[1]"));
    const QList<SNode> ancestry = sub.nodeAncestry();
    QCOMPARE(namesOf(ancestry), (QStringList {"root", "item", "sub"}));
    QVERIFY(ancestry.first() == document.documentElement());
    QVERIFY(ancestry.last() == sub);
    QVERIFY(document.nodeAncestry().isEmpty());
}

void tst_SDocument::lineNumbers()
{
    const QByteArray content = "<a><b/>\n\n<c><d>x</d></c>\n</a>";
    const SDocument plain = read(content);
    QCOMPARE(select(plain, QStringLiteral("//b")).lineNumber(), 1L);
    QCOMPARE(select(plain, QStringLiteral("//d")).lineNumber(), 3L);

    const SDocument formatted = read(content, true);
    const QList<QByteArray> lines = formatted.getFormattedDoc().split('\n');
    QVERIFY2(lines.size() > 5, formatted.getFormattedDoc().constData());
    for (const char* name : {"a", "b", "c", "d"}) {
        const long line = select(formatted, QStringLiteral("//") + QLatin1String(name)).lineNumber();
        // Lines count from 1 and the list from 0. This check has to come first, as it ends the
        // test before an out-of-range index is used.
        QVERIFY(line >= 1 && line <= lines.size());
        QVERIFY2(lines[int(line - 1)].trimmed().startsWith(QByteArray("<") + name), name);
    }
    QCOMPARE(select(formatted, QStringLiteral("//d")).lineNumber(), 5L);
}

void tst_SDocument::bigLineNumbers()
{
    QByteArray content = "<r>";
    // More lines than the 65535 a 16-bit number can hold, so a line number cut to that size would
    // fail below.
    for (int i = 0; i < 70000; ++i)
        content += "<i/>";
    content += "<last>t</last></r>";
    const SDocument formatted = read(content, true);
    const QList<QByteArray> lines = formatted.getFormattedDoc().split('\n');
    const long line = select(formatted, QStringLiteral("/r/last")).lineNumber();
    QCOMPARE(line, 70003L);
    QCOMPARE(lines[int(line - 1)].trimmed(), QByteArray("<last>t</last>"));
    QCOMPARE(select(formatted, QStringLiteral("/r/i[70000]")).lineNumber(), 70002L);

    const SDocument plain = read("<r>" + QByteArray(70000, '\n') + "<x/>\n<y>t</y></r>");
    QCOMPARE(select(plain, QStringLiteral("//x")).lineNumber(), 70001L);
    QCOMPARE(select(plain, QStringLiteral("//y")).lineNumber(), 70002L);
}

void tst_SDocument::entitiesStayReferences()
{
    QTemporaryDir folder;
    QFile secret(folder.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-CONTENT");
    // Closing writes the text out to disk. Without it the file could still be empty, and the
    // checks for its content would prove nothing.
    secret.close();
    const QByteArray url = QUrl::fromLocalFile(secret.fileName()).toEncoded();
    // Entity e carries its text in the document, while x points to a file that exists and can be
    // read, so loading it would show.
    const QByteArray content = "<!DOCTYPE r [<!ENTITY e \"expanded\"><!ENTITY x SYSTEM \"" + url
        + "\">]>\n<r>a &e; b<s>&x;</s></r>";
    const SDocument document = read(content);
    QVERIFY(!document.isNull());
    const SElement root = document.documentElement();
    // The document type is not a child; the references stay nodes of their own.
    QCOMPARE(namesOf(document.childNodes()), QStringList {"r"});
    QCOMPARE(namesOf(root.childNodes()), (QStringList {"#text", "e", "#text", "s"}));
    QVERIFY(root.childNodes().at(1).childNodes().isEmpty());
    // The reference adds nothing to nodeValue(): "a " and " b" join with two spaces, whereas
    // XPath's string value below includes "expanded".
    QCOMPARE(root.nodeValue(), QStringLiteral("a  b"));
    QVERIFY(!document.getFormattedDoc().contains("SECRET"));
    int kind = 0;
    QVERIFY(!document.evalXPathToSpecString(QStringLiteral("string(/r)"), kind).contains(QLatin1String("SECRET")));
    QVERIFY(!document.evalXPathToSpecString(QStringLiteral("string(//s)"), kind).contains(QLatin1String("SECRET")));
    // XPath's string value takes an internal entity's text; an external one is never loaded.
    QCOMPARE(document.evalXPathToSpecString(QStringLiteral("string(/r)"), kind), QStringLiteral("a expanded b"));
    QCOMPARE(document.evalXPathToSpecString(QStringLiteral("string(//s)"), kind), QString());

    // Entities that multiply their text are refused as a whole.
    SDocument bomb;
    // Ten characters in a become 100 in b and 1000 in c, so the two references in r would stand
    // for 2000.
    QString error;
    QVERIFY(!bomb.setContent("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;&c;</r>",
                             false, &error));
    QVERIFY(!error.isEmpty());
}

void tst_SDocument::runawayExpressionStops()
{
    QByteArray content = "<r>";
    for (int i = 0; i < 60; ++i)
        content += "<i/>";
    content += "</r>";
    const SDocument document = read(content);
    int kind = -1;
    const QString error = document.evalXPathToSpecString(
        QStringLiteral("count(//*[count(//*[count(//*[count(//*[count(//*) > 0]) > 0]) > 0]) > 0])"), kind);
    // Giving up is reported like a faulty expression, with kind 0 and a message, and not as a
    // partial count.
    QCOMPARE(kind, 0);
    QVERIFY(!error.isEmpty());
    QList<SNode> nodes;
    QList<SAttribute> attributes;
    QVERIFY(!document.evaluateXPathToNodes(
        QStringLiteral("//*[count(//*[count(//*[count(//*[count(//*) > 0]) > 0]) > 0]) > 0]"), nodes, attributes));
}

void tst_SDocument::unreadableContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("just text");
    QTest::newRow("unclosed") << QByteArray("<a><b></a>");
    // 900 letters, replaced three at a time, become 300 start tags, each nested in the one before.
    QTest::newRow("too deep") << QByteArray(300 * 3, 'x').replace("xxx", "<a>");
    // The names n0 to n299 all differ and the tag is closed at the end, so only the number of
    // attributes can be the reason for refusal.
    QByteArray many = "<a";
    for (int i = 0; i < 300; ++i)
        many += " n" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("too many attributes") << many + "/>";
}

void tst_SDocument::unreadableContent()
{
    QFETCH(QByteArray, content);
    // Starting from a document that was read shows that a failed setContent() drops the old tree
    // instead of keeping it.
    SDocument document = read(kMixed);
    QString error;
    QVERIFY(!document.setContent(content, false, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(document.isNull());
    QVERIFY(document.getFormattedDoc().isEmpty());
    QVERIFY(document.childNodes().isEmpty());
    int kind = -1;
    // Even "/", which matches in any parsed document, gives kind 0 on a null one.
    document.evalXPathToSpecString(QStringLiteral("/"), kind);
    QCOMPARE(kind, 0);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_SDocument)
#include "tst_SDocument.moc"
