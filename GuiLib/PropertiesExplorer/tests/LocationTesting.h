#pragma once

// What the tests of the location path editors share: the dataset fixtures and a host that offers
// them as the datasets of every sample job.

#include "GuiLib/Host/DatasetEntry.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QModelIndex>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QTreeView>

namespace LocationTesting {

// A fixture file of tests/locations.
inline QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(LOCATION_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing location fixture %s", name);
    return file.readAll();
}

inline GuiLib::DatasetEntry dataset(const char* name, const char* dataModel, const QByteArray& content = {},
                                    const QString& message = {})
{
    return {QLatin1String(name), QLatin1String(dataModel), content, message};
}

// The datasets of a sample job of the order desk: the embedded packet, an external XMP, XML and
// JDF (with and without a default namespace), an opaque one and one the host could not read.
inline QList<GuiLib::DatasetEntry> deskDatasets()
{
    return {dataset("", "Embedded", fixture("embedded.xmp")),
            dataset("Proof", "XMP", fixture("proof.xmp")),
            dataset("Order", "XML", fixture("order.xml")),
            dataset("Ticket", "JDF", fixture("ticket-ns.jdf")),
            dataset("Plain ticket", "JDF", fixture("ticket.jdf")),
            dataset("Scan", "Opaque", QByteArray("\x01\x02", 2)),
            dataset("Broken", "XML", fixture("order.xml"), QStringLiteral("<b>Unreadable</b> dataset"))};
}

// The fake host that answers evaluateLocationPath with the datasets it was given, for any job.
class LocationHost : public GuiTest::FakeAppProxy
{
public:
    QList<GuiLib::DatasetEntry> evaluateLocationPath(const QString& jobPrefix) override
    {
        GuiTest::FakeAppProxy::evaluateLocationPath(jobPrefix);
        return m_datasets;
    }

    void setDatasets(const QList<GuiLib::DatasetEntry>& datasets) { m_datasets = datasets; }
    // Offers one sample job, so the dialog asks for its datasets.
    void offerJob() { addSampleJob({"0A1B2", "Spring brochure.pdf", 182000, "17", "Check brochure"}); }

private:
    QList<GuiLib::DatasetEntry> m_datasets;
};

// The dialog's widget of that object name.
template <typename Widget>
Widget* part(const QWidget* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QLatin1String(name));
}

// Makes the external dataset of that name current, as a click in the list does.
inline void chooseDataset(const QWidget* dialog, const QString& name)
{
    auto* list = part<QListWidget>(dialog, "datasetList");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    list->setCurrentItem(found.first());
}

inline QString currentDataset(const QWidget* dialog)
{
    const QListWidgetItem* item = part<QListWidget>(dialog, "datasetList")->currentItem();
    return item ? item->text() : QString();
}

// Which radios of these object names are enabled, as "1" and "0" in order.
inline QString enabledRadios(const QWidget* dialog, const QList<const char*>& names)
{
    QString states;
    for (const char* name : names)
        states += part<QRadioButton>(dialog, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Text, Text Indexed, Boolean, Integer, Rational, Date.
inline QString enabledDataTypes(const QWidget* dialog)
{
    return enabledRadios(dialog, {"textRadio", "textIndexedRadio", "booleanRadio", "integerRadio", "rationalRadio",
                                  "dateRadio"});
}

// XMP, XML, JDF, XPath.
inline QString enabledSyntaxes(const QWidget* dialog)
{
    return enabledRadios(dialog, {"xmpRadio", "xmlRadio", "jdfRadio", "xpathRadio"});
}

inline QString messageShown(const QWidget* dialog)
{
    auto* message = part<QLabel>(dialog, "messageLabel");
    return message->isVisibleTo(const_cast<QWidget*>(dialog)) ? message->text() : QString();
}

inline bool okEnabled(const QWidget* dialog)
{
    return part<QWidget>(dialog, "okButton")->isEnabled();
}

// Evaluates the path field's text now, as the evaluation timer does.
inline void evaluateNow(QObject* dialog, const QString& text)
{
    QVERIFY(QMetaObject::invokeMethod(dialog, "evaluateLocationPath", Q_ARG(QString, text)));
}

// Makes the tree's row whose location path is `path` current, as a click does.
inline void clickPath(const QWidget* dialog, const QString& path)
{
    auto* tree = part<QTreeView>(dialog, "locationTree");
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::UserRole, path, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(path));
    tree->setCurrentIndex(found.first());
}

} // namespace LocationTesting
