#pragma once

#include "GuiLib/Host/DatasetEntry.h"
#include "Mantlelib/Records/LocationInfo.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace GuiLib {

class LocationPathDialog;

// The strip at the top of the location path dialog: which dataset of the sample job (the embedded
// XMP packet or an external one from the list), which path syntax suits it (XMP, XML, JDF or an
// XPath expression, the last for XML and JDF datasets only) and which result data type. Every
// change of dataset or syntax makes the owner show the chosen dataset
// (LocationPathDialog::showDataset). "Opaque" datasets are listed but cannot be chosen: choosing
// one returns to the previous dataset 30 ms later. The initial location is applied once, when the
// first non-empty dataset list arrives. List items carry under the user role the dataset's data
// model, content and message. Object names: "embeddedRadio", "externalRadio", "datasetList", the
// syntax radios "xmpRadio", "xmlRadio", "jdfRadio", "xpathRadio", and the data type radios
// "<type>Radio" ("textRadio", "textIndexedRadio", ...). Main thread only.
class LocationControls : public QWidget
{
    Q_OBJECT
    // The owner connects its XPath view's autoIndentChanged to syntaxChangedHandler.
    friend class LocationPathDialog;

public:
    LocationControls(const QVCore::LocationInfo* initial, LocationPathDialog* owner);

    // Without datasets (no sample job, or a job without metadata) the controls are disabled and,
    // until the initial location was applied, show it as it is stored: its dataset (listed alone),
    // syntax, path and data type.
    void setDatasets(const QList<DatasetEntry>& datasets);
    // Chooses dataset, syntax, path and data type of the location, then reloads the owner's view.
    void setLocationInfo(const QVCore::LocationInfo& location);
    void updateSyntaxChoices(bool noReload);
    // In the order Text, Text Indexed, Boolean, Integer, Rational, Date.
    void setDataTypesEnabled(bool text, bool textIndexed, bool boolean, bool integer, bool rational, bool date);
    bool isDataTypeChosen() const;
    // "Text", "TextIndexed", "Boolean", "Integer", "Rational" or "Date": the first checked and
    // enabled data type; empty when none is.
    QString resultDataType() const;

    bool isEmbeddedChosen() const;
    // The chosen external dataset's item; null when there is none.
    QListWidgetItem* currentDatasetItem() const;
    bool isXPathChosen() const;
    // The XML or JDF location path syntax is chosen (the tree shows an XmlModel).
    bool isXmlTreeChosen() const;

protected slots:
    void datasetChangedHandler(bool change);
    void datasetChangedHandler(QListWidgetItem* current, QListWidgetItem* previous);
    void syntaxChangedHandler(bool change);
    void restorePrevDataset();

private:
    // What the checked syntax radio makes the owner show.
    struct SyntaxView
    {
        QString pathLabel;
        QString treeLabel;
        QString dataModel;
        bool treeShown = true;
    };

    QRadioButton* addRadio(const QString& text, const char* name, QWidget* group);
    void checkBlocked(QRadioButton* radio);
    void chooseSyntaxOf(const QString& dataModel);
    // The syntax radio of a location's data model: "XMP", "XML", "JDF" or "Opaque"; null for others.
    QRadioButton* syntaxRadioOf(const QString& dataModel) const;
    SyntaxView chosenSyntax() const;
    void showStoredLocation();

    QVCore::LocationInfo m_initial;
    bool m_firstTime = true;
    LocationPathDialog* m_owner;
    QGroupBox* m_datasetGroup;
    QGroupBox* m_syntaxGroup;
    QGroupBox* m_dataTypeGroup;
    QRadioButton* m_embedded;
    QRadioButton* m_external;
    QListWidget* m_datasets;
    QListWidgetItem* m_remembered = nullptr;
    QRadioButton* m_xmp;
    QRadioButton* m_xml;
    QRadioButton* m_jdf;
    QRadioButton* m_xpath;
    QRadioButton* m_opaque;
    QList<QRadioButton*> m_dataTypes;
    DatasetEntry m_embeddedDataset;
};

} // namespace GuiLib
