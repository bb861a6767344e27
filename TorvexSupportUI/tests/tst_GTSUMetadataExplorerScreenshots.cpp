// The metadata explorer as X draws it, for people to look at: a submit point's fields of every
// kind, before and after a choice that opens a dependent field.
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using TorvexSupportCommon::FieldDefinition;
using TorvexSupportUI::GTSUMetadataExplorer;

namespace {

// The caption goes in after inlineField has built the definition from tag, type and value. Leaving
// the value out passes a null string, which is how Order and Paper come to start without one.
FieldDefinition field(const QString& tag, const QString& label, const QString& type, const QString& value = QString())
{
    FieldDefinition d = PropertyTest::inlineField(tag, type, value);
    d.localizedName = label;
    return d;
}

// A submit point asking for every kind of field; "Delivery" opens "Courier address".
QString submitPointFields()
{
    // XML reserves the ampersand, so this value survives the trip through metadataFieldsToXml and
    // loadFields only if it is escaped on writing and restored on reading.
    FieldDefinition customer = field(QStringLiteral("Customer"), QStringLiteral("Customer"), QStringLiteral("string"),
                                     QStringLiteral("ACME & Sons"));
    customer.toolTip = QStringLiteral("Who ordered the job");
    // Of the fields marked as required here, this is the one without a value; everyKindOfField
    // relies on that when it expects an incomplete form.
    FieldDefinition order = field(QStringLiteral("Order"), QStringLiteral("Order number"), QStringLiteral("string"));
    order.valueIsRequired = true;
    FieldDefinition ticket = field(QStringLiteral("Ticket"), QStringLiteral("Job ticket"), QStringLiteral("string"),
                                   QStringLiteral("T-2011-0042"));
    ticket.readOnly = true;
    FieldDefinition address = field(QStringLiteral("Address"), QStringLiteral("Courier address"),
                                    QStringLiteral("string"), QStringLiteral("Main Street 1, Springfield"));
    // The condition is unmet at first, because Delivery starts as "Pickup"; choosing "Courier"
    // there meets it.
    address.dependency = QStringLiteral("Delivery");
    address.dependencyValue = QStringLiteral("Courier");
    address.valueIsRequired = true;
    return TorvexSupportCommon::metadataFieldsToXml(
        {customer, order, ticket,
         field(QStringLiteral("Password"), QStringLiteral("Upload password"), QStringLiteral("password"),
               QStringLiteral("secret")),
         field(QStringLiteral("Due"), QStringLiteral("Due date"), QStringLiteral("date"), QStringLiteral("2011-10-28")),
         field(QStringLiteral("Copies"), QStringLiteral("Copies"), QStringLiteral("number"), QStringLiteral("250")),
         field(QStringLiteral("Deadline"), QStringLiteral("Deadline"), QStringLiteral("time"), QStringLiteral("17:30")),
         field(QStringLiteral("Proof"), QStringLiteral("Proof needed"), QStringLiteral("bool"), QStringLiteral("Yes")),
         field(QStringLiteral("Paper"), QStringLiteral("Paper"), QStringLiteral("enum:Coated;Uncoated;Recycled")),
         field(QStringLiteral("Delivery"), QStringLiteral("Delivery"), QStringLiteral("enum:Pickup;Courier"),
               QStringLiteral("Pickup")),
         address});
}

// The explorer in a window as the submit dialog holds it.
struct ExplorerWindow
{
    // The explorer starts without a parent. The layout is installed on the window, so addWidget
    // makes the window its parent, and the window then deletes it.
    ExplorerWindow()
        : explorer(new GTSUMetadataExplorer)
    {
        window.setWindowTitle(QStringLiteral("Metadata"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(explorer);
        // The stretch takes up spare height below the explorer, so its rows are not pulled apart.
        layout->addStretch();
        explorer->loadFields(submitPointFields());
        window.resize(460, 360);
    }

    // Picks an entry the way a user would, in the row whose label reads exactly as given. The
    // explorer must already be loaded, its layout must be a form layout with a QLabel in the label
    // column of the rows, and the matching row must hold a combo box.
    void choose(const QString& label, const QString& key)
    {
        auto* layout = qobject_cast<QFormLayout*>(explorer->layout());
        for (int row = 0; row < layout->rowCount(); ++row) {
            if (qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget())->text() != label)
                continue;
            auto* list = layout->itemAt(row, QFormLayout::FieldRole)->widget()->findChild<QComboBox*>();
            // The search goes by the data stored with an entry, not by the text on show; a key
            // that no entry carries gives -1.
            const int index = list->findData(key);
            list->setCurrentIndex(index);
            // Qt emits activated only when a user picks an entry; setCurrentIndex alone emits just
            // the change signals. Emitting it by hand lets code that listens for a user's choice
            // react.
            emit list->activated(index);
        }
    }

    QWidget window;
    GTSUMetadataExplorer* explorer;
};

} // namespace

class tst_GTSUMetadataExplorerScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyKindOfField();
    void dependentFieldShownAfterAChoice();
};

void tst_GTSUMetadataExplorerScreenshots::initTestCase()
{
    // The pictures are meant to show what X draws. A failure in initTestCase keeps Qt Test from
    // running the other tests, so no picture is taken on another platform.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
}

void tst_GTSUMetadataExplorerScreenshots::everyKindOfField()
{
    ExplorerWindow shown;
    // Order is required and starts empty, so a freshly loaded form must not count as complete.
    QVERIFY(!shown.explorer->isComplete());
    GUITEST_SCREENSHOT(&shown.window, QStringLiteral("metadata-explorer-every-kind"));
}

void tst_GTSUMetadataExplorerScreenshots::dependentFieldShownAfterAChoice()
{
    ExplorerWindow shown;
    // Delivery goes from "Pickup" to "Courier", which meets the condition of the Address field, so
    // the picture has to be taken after this call.
    shown.choose(QStringLiteral("Delivery"), QStringLiteral("Courier"));
    GUITEST_SCREENSHOT(&shown.window, QStringLiteral("metadata-explorer-dependent-shown"));
}

QTEST_MAIN(tst_GTSUMetadataExplorerScreenshots)
#include "tst_GTSUMetadataExplorerScreenshots.moc"
