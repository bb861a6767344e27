/*
 * Checks a set of named field definitions that is read from XML, edited in memory and written back
 * as XML. A set is parsed from text or starts empty; getField and createField hand out handles
 * that write into it, and toXmlString gives text that a second set reads for comparison. Around
 * that round trip stand the rules for unique names, merging, removal with dependents, and emptying
 * secret values. The slots share only constant text and small helpers, so they need no particular
 * order.
 */
#include "Mantlelib/Fields/MetadataFields.h"


#include <QTest>

using QVCore::FlowObjectField;

namespace {

// Priority has an empty Tooltip and an empty Dependencyvalue but no ReadOnly, which lets the tests
// tell an empty attribute from a missing one. Customer holds an escaped ampersand to show that
// values are unescaped on reading.
const char kTwoFields[] = R"(<ValueDescription Type="metadatafields">
 <Customer LocalizedTagName="Customer" Tooltip="Who ordered" Type="string" Editor="inline" Subtype="inline" ReadOnly="No" DisplayField="Yes">ACME &amp; Sons</Customer>
 <Priority LocalizedTagName="Priority" Tooltip="" Type="enum:Low;High" Editor="inline" Subtype="inline" Dependency="Customer" Dependencyvalue="">High</Priority>
</ValueDescription>)";

// Lists the names in the order of the set, so one comparison checks both which fields are there
// and where they stand.
QStringList namesOf(const TorvexFields& set)
{
    QStringList names;
    for (const FlowObjectField& field : set.getFields())
        names.append(field.getName());
    return names;
}

} // namespace

// As usual with Qt Test, a slot ending in _data supplies the rows for the slot of the same name
// and is not run as a test itself.
class tst_MetadataFields : public QObject
{
    Q_OBJECT

private slots:
    void parsesFieldsInOrderWithAttributesAndValue();
    void unreadableTextIsInvalid_data();
    void unreadableTextIsInvalid();
    void emptyTextIsAValidEmptySet();
    void roundTripsThroughXmlString();
    void markupInsideAValueIsKeptAsText();
    void writesEveryValueEscaped();
    void fieldIsAHandleIntoTheSet();
    void copiesAreIndependent();
    void mergeReplacesInPlaceAndAppendsInOrder();
    void createFieldGivesUniqueNamesAndShownTextField();
    void submitFieldIsNamedByFieldAndKeyAndCarriesObjectId();
    void submitFieldRefusesNamesThatAreNotXmlNames();
    void removeFieldWithAndWithoutDependents();
    void manyFieldsKeepTheirNamesUnique();
    void longDependencyChainsAreRemovedWhole();
    void readOnlyIsExactlyYes_data();
    void readOnlyIsExactlyYes();
    void secretFieldsAreThoseWithMaskedInput_data();
    void secretFieldsAreThoseWithMaskedInput();
    void clearSecretValuesEmptiesOnlySecrets();
    void clearSecretValuesEmptiesEverySecretItHolds_data();
    void clearSecretValuesEmptiesEverySecretItHolds();
    void secretsDeepInNestedSetsGoWhole();
};

void tst_MetadataFields::parsesFieldsInOrderWithAttributesAndValue()
{
    const MetadataFields set(QString::fromUtf8(kTwoFields));
    QVERIFY(set.isValid());
    QCOMPARE(namesOf(set), (QStringList{QStringLiteral("Customer"), QStringLiteral("Priority")}));
    const FlowObjectField customer = set.getField(QStringLiteral("Customer"));
    QCOMPARE(customer.getValue(), QStringLiteral("ACME & Sons"));
    QCOMPARE(customer.getProperty(QStringLiteral("Tooltip")), QStringLiteral("Who ordered"));
    // Properties are name and value pairs in the order written, so the first and last attribute of
    // the element must be the first and last pair.
    QCOMPARE(customer.getProperties().first().first, QStringLiteral("LocalizedTagName"));
    QCOMPARE(customer.getProperties().last().first, QStringLiteral("DisplayField"));
    const FlowObjectField priority = set.getField(QStringLiteral("Priority"));
    // hasProperty is the only way to tell an empty attribute from an absent one: getProperty gives
    // an empty text for both, as the ReadOnly check below shows.
    QVERIFY(priority.hasProperty(QStringLiteral("Tooltip")));
    QVERIFY(priority.hasProperty(QStringLiteral("Dependencyvalue")));
    QVERIFY(!priority.hasProperty(QStringLiteral("ReadOnly")));
    QCOMPARE(priority.getProperty(QStringLiteral("ReadOnly")), QString());
    // Looking up an unknown name gives a null field; callers have to test isNull rather than
    // expect an error.
    QVERIFY(set.getField(QStringLiteral("Missing")).isNull());
}

void tst_MetadataFields::unreadableTextIsInvalid_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not XML") << QStringLiteral("Customer=ACME");
    // Field A is complete when the text breaks off, so it is the field that a reader stopping
    // halfway would leave behind.
    QTest::newRow("cut short") << QStringLiteral("<ValueDescription Type=\"metadatafields\"><A>1</A>");
    // The root name and its Type must both be right: this row has the right type under another
    // root, the next the right root with another type.
    QTest::newRow("other root") << QStringLiteral("<Fields Type=\"metadatafields\"><A/></Fields>");
    QTest::newRow("other type") << QStringLiteral("<ValueDescription Type=\"stringlist\"><Value>a</Value></ValueDescription>");
    // The prefix x is bound to no namespace, which is an error to a namespace-aware XML reader.
    QTest::newRow("undeclared prefix") << QStringLiteral("<ValueDescription Type=\"metadatafields\"><x:A/></ValueDescription>");
    // The first root is a complete and valid set, so the fault shows only if the text is read to
    // its very end.
    QTest::newRow("junk after root") << QStringLiteral("<ValueDescription Type=\"metadatafields\"/><B/>");
}

void tst_MetadataFields::unreadableTextIsInvalid()
{
    QFETCH(QString, text);
    const MetadataFields set(text);
    QVERIFY(!set.isValid());
    // An invalid set holds no fields at all, not even those read before the error, so half a
    // definition cannot be mistaken for a whole one.
    QVERIFY(set.getFields().isEmpty());
}

// Empty or blank text means that no fields are defined, which is different from unreadable text.
// Such a set is valid and writes itself as a root without content.
void tst_MetadataFields::emptyTextIsAValidEmptySet()
{
    QVERIFY(MetadataFields(QString()).isValid());
    QVERIFY(MetadataFields(QStringLiteral("  \n")).isValid());
    QVERIFY(MetadataFields().getFields().isEmpty());
    QCOMPARE(MetadataFields().toXmlString(), QStringLiteral("<ValueDescription Type=\"metadatafields\"/>"));
}

void tst_MetadataFields::roundTripsThroughXmlString()
{
    const MetadataFields set(QString::fromUtf8(kTwoFields));
    const QString text = set.toXmlString();
    QVERIFY(!text.startsWith(QStringLiteral("<?xml")));
    // Fields stand on lines of their own, indented by one blank.
    QVERIFY(text.contains(QStringLiteral("\n <Customer ")));
    const MetadataFields again(text);
    QVERIFY(again.isValid());
    // Text that the set has written must come out the same when read and written again, so
    // repeated saving does not alter it.
    QCOMPARE(again.toXmlString(), text);
    QCOMPARE(namesOf(again), namesOf(set));
    for (const FlowObjectField& field : set.getFields()) {
        const FlowObjectField other = again.getField(field.getName());
        // Compares the pairs as a list, so the order of the attributes counts as well as their
        // values.
        QCOMPARE(other.getProperties(), field.getProperties());
        QCOMPARE(other.getValue(), field.getValue());
    }
}

void tst_MetadataFields::markupInsideAValueIsKeptAsText()
{
    // A value with child elements is kept as its inner markup, with "&amp;" left as it is; a value
    // of text alone is unescaped. So List reads with its tags, while Plain turns "a &lt; b" into
    // "a < b".
    const MetadataFields set(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><List Editor=\"dynamiclist\">x &amp; <DynamicValues Editor=\"a\">y</DynamicValues>"
        "</List><Plain>a &lt; b</Plain></ValueDescription>"));
    QVERIFY(set.isValid());
    QCOMPARE(set.getField(QStringLiteral("List")).getValue(),
             QStringLiteral("x &amp; <DynamicValues Editor=\"a\">y</DynamicValues>"));
    QCOMPARE(set.getField(QStringLiteral("Plain")).getValue(), QStringLiteral("a < b"));
    // After writing, the value must read as the same text again, neither parsed into elements nor
    // unescaped once more.
    const MetadataFields again(set.toXmlString());
    QCOMPARE(again.getField(QStringLiteral("List")).getValue(), set.getField(QStringLiteral("List")).getValue());
}

void tst_MetadataFields::writesEveryValueEscaped()
{
    MetadataFields set;
    // The first argument is the label, kept in LocalizedTagName, not the element name. It may
    // therefore hold quotes and angle brackets, and the name to look up later comes from the field
    // itself.
    FlowObjectField field = set.createField(QStringLiteral("a\"b<c>&'d"), QString(), QStringLiteral("</Value><x>&amp;"));
    // An XML parser turns a literal line feed or tab in an attribute into a blank, so these have
    // to be written as character references to survive.
    field.setProperty(QStringLiteral("Tooltip"), QStringLiteral("line 1\nline 2\t\"quoted\""));
    const MetadataFields again(set.toXmlString());
    QVERIFY(again.isValid());
    const FlowObjectField read = again.getField(field.getName());
    QCOMPARE(read.getProperty(QStringLiteral("LocalizedTagName")), QStringLiteral("a\"b<c>&'d"));
    QCOMPARE(read.getProperty(QStringLiteral("Tooltip")), QStringLiteral("line 1\nline 2\t\"quoted\""));
    // The value looks like a closing tag followed by markup. Written unescaped it would break the
    // set or become elements.
    QCOMPARE(read.getValue(), QStringLiteral("</Value><x>&amp;"));
}

void tst_MetadataFields::fieldIsAHandleIntoTheSet()
{
    MetadataFields set(QString::fromUtf8(kTwoFields));
    // getField returns a handle, not a copy: what is set through it must show when the field is
    // fetched afresh below.
    FlowObjectField field = set.getField(QStringLiteral("Customer"));
    field.setValue(QStringLiteral("Other"));
    field.setProperty(QStringLiteral("ReadOnly"), QStringLiteral("Yes"));
    field.removeProperty(QStringLiteral("Tooltip"));
    const FlowObjectField again = set.getField(QStringLiteral("Customer"));
    QCOMPARE(again.getValue(), QStringLiteral("Other"));
    QCOMPARE(again.getProperty(QStringLiteral("ReadOnly")), QStringLiteral("Yes"));
    QVERIFY(!again.hasProperty(QStringLiteral("Tooltip")));

    FlowObjectField null;
    // Writing to a null field does nothing and does not turn it into a real one, so an unchecked
    // look-up cannot create fields by accident.
    null.setValue(QStringLiteral("x"));
    QVERIFY(null.isNull());
    QCOMPARE(null.getValue(), QString());
}

void tst_MetadataFields::copiesAreIndependent()
{
    const MetadataFields original(QString::fromUtf8(kTwoFields));
    // Handles share data but sets do not: copying a set copies its definitions, so neither the
    // changed value nor the removal may reach the original.
    MetadataFields copy(original);
    copy.getField(QStringLiteral("Customer")).setValue(QStringLiteral("Changed"));
    copy.RemoveField(QStringLiteral("Priority"), false);
    QCOMPARE(original.getField(QStringLiteral("Customer")).getValue(), QStringLiteral("ACME & Sons"));
    QCOMPARE(original.getFields().size(), 2);

    // A definition added to a set is the set's own copy.
    FlowObjectField outside(QStringLiteral("Outside"));
    copy.addField(outside);
    outside.setValue(QStringLiteral("later"));
    // outside was changed after it had been added, and the set still has the empty value from the
    // moment of adding.
    QCOMPARE(copy.getField(QStringLiteral("Outside")).getValue(), QString());
}

void tst_MetadataFields::mergeReplacesInPlaceAndAppendsInOrder()
{
    MetadataFields target(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><A>a</A><B>b</B><C>c</C></ValueDescription>"));
    const MetadataFields source(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><D>d</D><B>new b</B><E>e</E></ValueDescription>"));
    target << source;
    // B exists in both sets and keeps its second place while taking the new value. D and E are new
    // and follow at the end in the order of the source.
    QCOMPARE(namesOf(target), (QStringList{"A", "B", "C", "D", "E"}));
    QCOMPARE(target.getField(QStringLiteral("B")).getValue(), QStringLiteral("new b"));
    // Merged fields are copies too, so a change to D in the target leaves the source alone.
    target.getField(QStringLiteral("D")).setValue(QStringLiteral("changed"));
    QCOMPARE(source.getField(QStringLiteral("D")).getValue(), QStringLiteral("d"));
    // Merging a set into itself reads and writes the same fields; it must neither duplicate them
    // nor run on without end.
    target << target;
    QCOMPARE(target.getFields().size(), 5);
}

void tst_MetadataFields::createFieldGivesUniqueNamesAndShownTextField()
{
    // MetadataField1 is taken from the start, so the names made below have to go on with 2 and
    // then 3.
    MetadataFields set(QStringLiteral("<ValueDescription Type=\"metadatafields\"><MetadataField1/></ValueDescription>"));
    const FlowObjectField first = set.createField(QStringLiteral("Metadata Field 2"), QStringLiteral("Checkpoint"), QString());
    const FlowObjectField second = set.createField(QStringLiteral("Metadata Field 3"), QString(), QStringLiteral("v"));
    QCOMPARE(first.getName(), QStringLiteral("MetadataField2"));
    QCOMPARE(second.getName(), QStringLiteral("MetadataField3"));
    QCOMPARE(second.getValue(), QStringLiteral("v"));
    QVERIFY(first.hasProperty(QStringLiteral("LocalizedTagName")));
    QVERIFY(first.hasProperty(QStringLiteral("Tooltip")));
    QCOMPARE(first.getProperty(QStringLiteral("LocalizedTagName")), QStringLiteral("Metadata Field 2"));
    // From here on the defaults of a new field are checked: single-line text, shown, and open to
    // editing.
    QCOMPARE(first.getProperty(QStringLiteral("Type")), QStringLiteral("string"));
    QCOMPARE(first.getSubType(), QStringLiteral("inline"));
    QCOMPARE(first.getProperty(QStringLiteral("DisplayField")), QStringLiteral("Yes"));
    QCOMPARE(first.getProperty(QStringLiteral("ReadOnly")), QStringLiteral("No"));
    QCOMPARE(set.getFields().size(), 3);
    // Writing into the returned definition writes into the set.
    FlowObjectField handle = first;
    // handle is a copy of the const variable first, yet it reaches the same definition: copying a
    // field object copies the handle, not the data.
    handle.setValue(QStringLiteral("typed"));
    QCOMPARE(set.getField(QStringLiteral("MetadataField2")).getValue(), QStringLiteral("typed"));
}

void tst_MetadataFields::submitFieldIsNamedByFieldAndKeyAndCarriesObjectId()
{
    const MetadataFields submitPoint(QString::fromUtf8(kTwoFields));
    MetadataFields chosen;
    // The new name joins the field name and the key, "Customer" and "SP7" giving "Customer_SP7",
    // so fields of the same name with different keys can stand in one set. The key alone is kept
    // in ObjectId.
    const FlowObjectField taken = chosen.createSubmitField(submitPoint.getField(QStringLiteral("Customer")), QStringLiteral("SP7"));
    QCOMPARE(taken.getName(), QStringLiteral("Customer_SP7"));
    QCOMPARE(taken.getProperty(QStringLiteral("ObjectId")), QStringLiteral("SP7"));
    QCOMPARE(taken.getValue(), QStringLiteral("ACME & Sons"));
    QCOMPARE(taken.getProperty(QStringLiteral("LocalizedTagName")), QStringLiteral("Customer"));
    QCOMPARE(namesOf(chosen), QStringList{QStringLiteral("Customer_SP7")});
    // The submit point's own definition is untouched.
    QVERIFY(!submitPoint.getField(QStringLiteral("Customer")).hasProperty(QStringLiteral("ObjectId")));
    // Taking the same field again replaces the earlier copy.
    chosen.createSubmitField(submitPoint.getField(QStringLiteral("Customer")), QStringLiteral("SP7"));
    QCOMPARE(chosen.getFields().size(), 1);
}

void tst_MetadataFields::submitFieldRefusesNamesThatAreNotXmlNames()
{
    const MetadataFields submitPoint(QString::fromUtf8(kTwoFields));
    MetadataFields chosen;
    // The key becomes part of the element name, and "Customer_{a b}" has a blank and braces, which
    // XML names do not allow. The answer is a null field and the set stays as it was.
    QVERIFY(chosen.createSubmitField(submitPoint.getField(QStringLiteral("Customer")), QStringLiteral("{a b}")).isNull());
    QVERIFY(chosen.createSubmitField(FlowObjectField(), QStringLiteral("SP7")).isNull());
    // An XML name may not start with a digit; addField reports the refusal through its result.
    QVERIFY(!chosen.addField(FlowObjectField(QStringLiteral("1st"))));
    QVERIFY(chosen.getFields().isEmpty());
    // This is why such names are refused: a single one in the set would make its written text
    // unreadable.
    QVERIFY(MetadataFields(chosen.toXmlString()).isValid());
}

void tst_MetadataFields::removeFieldWithAndWithoutDependents()
{
    // B and E depend on A, C depends on B, and D stands alone.
    const QString text = QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><A/><B Dependency=\"A\"/><C Dependency=\"B\"/><D/>"
        "<E Dependency=\"A\"/></ValueDescription>");
    MetadataFields alone(text);
    // Without dependents only A goes; B and E stay although the field they name is no longer
    // there.
    alone.RemoveField(QStringLiteral("A"), false);
    QCOMPARE(namesOf(alone), (QStringList{"B", "C", "D", "E"}));

    MetadataFields withDependents(text);
    // With dependents the removal goes on from field to field: A takes B and E, and B takes C.
    // Only D is left.
    withDependents.RemoveField(QStringLiteral("A"), true);
    QCOMPARE(namesOf(withDependents), QStringList{QStringLiteral("D")});

    withDependents.RemoveAllFields();
    QVERIFY(withDependents.getFields().isEmpty());
}

// A set of many fields, names repeated: each name once, in the order first seen, with the value of
// its last definition; look-ups stay right after removals move the others.
void tst_MetadataFields::manyFieldsKeepTheirNamesUnique()
{
    // The names repeat after half the count, so 40000 elements give 20000 fields, F0 to F19999.
    // The size also makes a slow search through the whole set on each insertion noticeable.
    constexpr int count = 40000;
    QString text = QStringLiteral("<ValueDescription Type=\"metadatafields\">");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<F%1>%2</F%1>").arg(i % (count / 2)).arg(i);
    text += QStringLiteral("</ValueDescription>");
    MetadataFields set(text);
    QVERIFY(set.isValid());
    QCOMPARE(set.getFields().size(), count / 2);
    QCOMPARE(set.getFields().first().getName(), QStringLiteral("F0"));
    // F7 occurs with the value 7 and again with 20007; the later value wins, while the field keeps
    // its first place.
    QCOMPARE(set.getField(QStringLiteral("F7")).getValue(), QString::number(count / 2 + 7));

    // Removing the first field moves all the others down by one, so a stored position that is not
    // updated would now lead to a neighbour.
    set.RemoveField(QStringLiteral("F0"), false);
    set.RemoveField(QStringLiteral("F100"), false);
    QCOMPARE(set.getFields().size(), count / 2 - 2);
    QVERIFY(set.getField(QStringLiteral("F100")).isNull());
    // The last field has moved twice by now and must still be found, with 39999 from the last
    // element of the text.
    QCOMPARE(set.getField(QStringLiteral("F19999")).getValue(), QString::number(count - 1));
    QVERIFY(set.addField(FlowObjectField(QStringLiteral("F0"))));
    // A removed name is free again, and the field goes to the end instead of its old place.
    QCOMPARE(set.getFields().last().getName(), QStringLiteral("F0"));
}

// Dependents are removed without recursion: a chain of thousands from a server, and a cycle.
void tst_MetadataFields::longDependencyChainsAreRemovedWhole()
{
    constexpr int count = 40000;
    // F0 depends on the last field, F39999, which closes the chain built below into a ring. Kept
    // depends on nothing.
    QString text = QStringLiteral("<ValueDescription Type=\"metadatafields\"><Kept/><F0 Dependency=\"F%1\"/>").arg(count - 1);
    for (int i = 1; i < count; ++i)
        text += QStringLiteral("<F%1 Dependency=\"F%2\"/>").arg(i).arg(i - 1);
    text += QStringLiteral("</ValueDescription>");
    MetadataFields set(text);
    // The ring of 40000 fields and Kept make 40001.
    QCOMPARE(set.getFields().size(), count + 1);
    // The removal runs from F5 up to F39999, on to F0 and up to F4, and so meets F5 again. It has
    // to notice fields already taken, or it would never end.
    set.RemoveField(QStringLiteral("F5"), true);
    QCOMPARE(namesOf(set), QStringList{QStringLiteral("Kept")});
}


void tst_MetadataFields::readOnlyIsExactlyYes_data()
{
    QTest::addColumn<QString>("attribute"); // the field's element's "ReadOnly", none when null
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("Yes") << QStringLiteral(" ReadOnly=\"Yes\"") << true;
    QTest::newRow("No") << QStringLiteral(" ReadOnly=\"No\"") << false;
    QTest::newRow("none") << QString() << false;
    QTest::newRow("empty") << QStringLiteral(" ReadOnly=\"\"") << false;
    // The comparison is exact: "yes" in lower case does not make a field read-only.
    QTest::newRow("other case") << QStringLiteral(" ReadOnly=\"yes\"") << false;
}

void tst_MetadataFields::readOnlyIsExactlyYes()
{
    QFETCH(QString, attribute);
    QFETCH(bool, readOnly);
    // The attribute text brings its own leading blank, so a null text gives plain "<Order>" with
    // no attribute.
    const MetadataFields set(
        QStringLiteral("<ValueDescription Type=\"metadatafields\"><Order%1>4711</Order></ValueDescription>").arg(attribute));
    QCOMPARE(MetadataFields::isReadOnlyField(set.getField(QStringLiteral("Order"))), readOnly);
}

void tst_MetadataFields::secretFieldsAreThoseWithMaskedInput_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("secret");
    QTest::newRow("password type") << QStringLiteral("password") << QStringLiteral("inline") << true;
    // The type is plain text here; the "hidden" after the semicolon in the editor makes the field
    // secret.
    QTest::newRow("hidden input") << QStringLiteral("string") << QStringLiteral("inline;hidden") << true;
    // For password lists the editor decides, since the type is an ordinary list.
    QTest::newRow("password list") << QStringLiteral("stringlist") << QStringLiteral("passwdef") << true;
    QTest::newRow("text") << QStringLiteral("string") << QStringLiteral("inline") << false;
    // Type and editor are compared as whole words; containing "password" or "hidden" is not
    // enough.
    QTest::newRow("name merely alike") << QStringLiteral("passwords") << QStringLiteral("hiddenfield") << false;
}

void tst_MetadataFields::secretFieldsAreThoseWithMaskedInput()
{
    QFETCH(QString, type);
    QFETCH(QString, editor);
    QFETCH(bool, secret);
    // The check reads the field's own attributes, so a field outside any set will do.
    FlowObjectField field(QStringLiteral("Pin"));
    field.setProperty(QStringLiteral("Type"), type);
    field.setProperty(QStringLiteral("Editor"), editor);
    QCOMPARE(MetadataFields::isSecretField(field), secret);
}

void tst_MetadataFields::clearSecretValuesEmptiesOnlySecrets()
{
    // Empty is a secret field without a value. It must not count as something to clear, or the
    // second call below would report a change again.
    MetadataFields set(QStringLiteral(R"(<ValueDescription Type="metadatafields">
 <Customer Type="string" Editor="inline">ACME</Customer>
 <Pin Type="password" Editor="inline">hunter2</Pin>
 <Empty Type="password" Editor="inline"/>
</ValueDescription>)"));
    // The result tells whether anything was emptied, which lets a caller skip rewriting its text
    // when nothing changed.
    QVERIFY(set.clearSecretValues());
    QCOMPARE(set.getField(QStringLiteral("Customer")).getValue(), QStringLiteral("ACME"));
    QCOMPARE(set.getField(QStringLiteral("Pin")).getValue(), QString());
    QVERIFY(!set.toXmlString().contains(QStringLiteral("hunter2")));
    // Nothing left to empty: the caller keeps its text as it stands.
    QVERIFY(!set.clearSecretValues());
}

namespace {

// A field set of one field, as a form writes it.
QString oneField(const QString& element)
{
    // The element is put in as it is, so it must already be well-formed XML.
    return QStringLiteral("<ValueDescription Type=\"metadatafields\">%1</ValueDescription>").arg(element);
}

// Turns angle brackets, ampersands and double quotes into entities that XML knows too. The result
// fits both as element text and inside an attribute in double quotes, and the rows below use it in
// both places.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Every editor whose value carries a secret, in the value and in the default the server gave: what
// is left of the set holds none of the secrets and all of the rest.
void tst_MetadataFields::clearSecretValuesEmptiesEverySecretItHolds_data()
{
    // A row names texts that must vanish and texts that must stay, so clearing too much fails just
    // as clearing too little does.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("secrets");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("password")
        << QStringLiteral(R"(<Token Type="password" Editor="inline" Default="Tok-Secret-77">Tok-Typed-1</Token>)")
        << QStringList{"Tok-Secret-77", "Tok-Typed-1"} << QStringList{"Token"};
    QTest::newRow("masked text")
        << QStringLiteral(R"(<Pin Type="string" Editor="inline;hidden" Default="Pin-Secret-5">Pin-Typed-2</Pin>)")
        << QStringList{"Pin-Secret-5", "Pin-Typed-2"} << QStringList{"hidden"};
    // The editor picks a folder, but the type is a password, so the paths count as secrets as
    // well.
    QTest::newRow("secret folder")
        << QStringLiteral(R"(<Vault Type="password" Editor="choosedir" Default="/Archive/2025">/Vault/2026</Vault>)")
        << QStringList{"/Archive/2025", "/Vault/2026"} << QStringList{"choosedir"};
    // Type and editor are ordinary here; the field name alone makes the value secret.
    QTest::newRow("remote folder's password of any type")
        << QStringLiteral(R"(<FTPPassword Type="string" Editor="inline" Default="Ftp-Secret-9">Ftp-Typed-4</FTPPassword>)")
        << QStringList{"Ftp-Secret-9", "Ftp-Typed-4"} << QStringList{"FTPPassword"};
    const QString passwords = escaped(QStringLiteral(
        R"(<ValueDescription Type="passwdef"><Value>Pdf-Secret-1</Value><Value>Pdf-Secret-2</Value></ValueDescription>)"));
    // Both markers are %1, so a single arg call puts the list into the default and the value
    // alike, and both must be cleared.
    QTest::newRow("password list")
        << QStringLiteral(R"(<Pdf Type="string" Editor="passwdef" Default="%1">%1</Pdf>)").arg(passwords)
        << QStringList{"Pdf-Secret-1", "Pdf-Secret-2"} << QStringList{"passwdef"};
    // The editor is an ordinary list, so the secret can be recognized only by the type inside the
    // value itself.
    QTest::newRow("password list under another editor")
        << QStringLiteral(R"(<Pdf Type="string" Editor="stringlist">%1</Pdf>)").arg(passwords)
        << QStringList{"Pdf-Secret-1", "Pdf-Secret-2"} << QStringList{"stringlist"};
    // An entry is an address, a semicolon and a password. The part after the first semicolon goes,
    // even if it holds another semicolon or the address is empty; an entry without a semicolon has
    // no password and stays whole.
    const QString accounts = escaped(QStringLiteral(
        R"(<ValueDescription Type="accountsdef"><Value>prepress@example.com;Mail-Secret-3</Value>)"
        R"(<Value>;Mail-Secret-4</Value><Value>no-password@example.com</Value>)"
        R"(<Value>third@example.com;Mail-Secret-5;Mail-Secret-6</Value></ValueDescription>)"));
    QTest::newRow("mail accounts")
        << QStringLiteral(R"(<Mail Type="string" Editor="accountsdef" Default="%1">%1</Mail>)").arg(accounts)
        << QStringList{"Mail-Secret-3", "Mail-Secret-4", "Mail-Secret-5", "Mail-Secret-6"}
        << QStringList{"prepress@example.com;", "no-password@example.com", "third@example.com;"};
    // The closing tag is cut short, so addresses and passwords cannot be told apart. The secret
    // must go all the same, and only the editor name is expected to stay.
    QTest::newRow("mail accounts that do not read")
        << QStringLiteral(R"(<Mail Type="string" Editor="accountsdef">%1</Mail>)")
               .arg(escaped(QStringLiteral(R"(<ValueDescription Type="accountsdef"><Value>a@example.com;Mail-Secret-7</Valu>)")))
        << QStringList{"Mail-Secret-7"} << QStringList{"accountsdef"};
    // Of a data source, both password attributes go, while the name, the DSN and the user name
    // stay so that the source can still be recognized.
    const QString sources = escaped(QStringLiteral(
        R"(<ValueDescription Type="dbconnections"><DataSource1 Name="Orders" DSN="orders-dsn" Username="dbuser")"
        R"( Password="fiQ8-Db-Secret" PasswordCheck="Db-Check-1" QueryCodec="None"/></ValueDescription>)"));
    QTest::newRow("data sources")
        << QStringLiteral(R"(<Sources Type="dbconnections" Editor="dbconnections" Default="%1">%1</Sources>)").arg(sources)
        << QStringList{"fiQ8-Db-Secret", "Db-Check-1"} << QStringList{"Orders", "orders-dsn", "dbuser"};
    // The value is a field set of its own, so the same rules apply one level down: the approver
    // stays, and the code loses its value and its default.
    const QString inner = escaped(QStringLiteral(
        R"(<ValueDescription Type="metadatafields"><Approver Type="string" Editor="inline">Anna</Approver>)"
        R"(<Code Type="password" Editor="inline" Default="Inner-Secret-8">Inner-Secret-9</Code></ValueDescription>)"));
    QTest::newRow("metadata fields")
        << QStringLiteral(R"(<Next Type="string" Editor="metadatafields" Default="%1">%1</Next>)").arg(inner)
        << QStringList{"Inner-Secret-8", "Inner-Secret-9"} << QStringList{"Anna", "Approver"};
}

void tst_MetadataFields::clearSecretValuesEmptiesEverySecretItHolds()
{
    QFETCH(QString, element);
    QFETCH(QStringList, secrets);
    QFETCH(QStringList, kept);
    MetadataFields set(oneField(element));
    QVERIFY(set.isValid());
    QVERIFY(set.clearSecretValues());
    const FlowObjectField field = set.getFields().constFirst();
    // What is left reads as it was written, secrets and all, with nothing of them.
    const QString left = MetadataFields(set.toXmlString()).toXmlString();
    // The text searched is escaped, but the secrets hold no character that escaping changes, so a
    // plain search finds them at any level of nesting.
    for (const QString& secret : std::as_const(secrets))
        QVERIFY2(!left.contains(secret), qPrintable(secret + QStringLiteral(" in ") + left));
    for (const QString& text : std::as_const(kept)) {
        // A kept text may stand in the value, the default, the name or the editor; joining them
        // spares the rows from saying where.
        const QString found = field.getValue() + field.getProperty(QStringLiteral("Default")) + field.getName()
            + field.getProperty(QStringLiteral("Editor"));
        QVERIFY2(found.contains(text), qPrintable(text + QStringLiteral(" not in ") + found));
    }
    // Nothing is left to empty, and the value alone reads the same way.
    QVERIFY(!set.clearSecretValues());
    // valueWithoutSecrets does the same work for a single field, so on one already cleared it must
    // change nothing.
    QCOMPARE(MetadataFields::valueWithoutSecrets(field), field.getValue());
}

// A set inside a set inside a set ...: past a few levels the value goes whole, whatever it holds.
void tst_MetadataFields::secretsDeepInNestedSetsGoWhole()
{
    QString value = QStringLiteral(R"(<Code Type="password" Editor="inline">Deep-Secret</Code>)");
    // Every round wraps the text so far in a field set, escapes it and makes it the value of a new
    // field. Level0 ends up innermost and Level39 outermost. One more escaping lengthens an
    // already escaped character by only four, so the text stays manageable.
    for (int level = 0; level < 40; ++level)
        value = QStringLiteral(R"(<Level%1 Type="string" Editor="metadatafields">%2</Level%1>)").arg(level).arg(escaped(oneField(value)));
    MetadataFields set(oneField(value));
    QVERIFY(set.isValid());
    QVERIFY(set.clearSecretValues());
    QVERIFY(!set.toXmlString().contains(QStringLiteral("Deep-Secret")));
    // Only the depths are cut off: the outermost value still names the level below it, so the
    // upper levels were cleaned and not simply emptied.
    QVERIFY(set.getField(QStringLiteral("Level39")).getValue().contains(QStringLiteral("Level38")));
}

// Runs the slots under a QCoreApplication, without a display; the generated moc code has to follow
// the class in this same unit.
QTEST_GUILESS_MAIN(tst_MetadataFields)
#include "tst_MetadataFields.moc"
