#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "Mantlelib/Records/LocationInfo.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <optional>

class QAbstractItemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace GuiLib {

class LocationControls;
class PathCompleter;
class SampleJobsView;
class XPathView;
class XmlItem;

// Builds a location in a sample job's metadata: the user picks a sample job, a dataset of it (the
// embedded XMP packet or an external XMP, XML or JDF dataset), a path syntax and a result data
// type, then clicks a node of the dataset's tree (its path goes into the path field) or types a
// path or XPath expression, evaluated 200 ms after the last change. OK is enabled only while the
// path addresses one node whose kind suits the data type; every problem shows on the message line.
// Sample jobs and datasets come from the host (IAppProxy); a host without sample jobs leaves only
// Cancel working, and the disabled dialog shows the initial location as it is stored (dataset,
// syntax, path, data type). Without `allowAllSyntaxes` the controls are hidden and the initial location's
// choices (by default the embedded packet and the XMP syntax) stay.
//
// Host texts (dataset names and messages, XPath results) show as plain text. Settings:
// "Editors/Dataset_BuildLocationPath_Size" and "..._Pos" (applied only when wholly on the primary
// screen), "Workspace/Headers/BuildLocationPath" (the tree's header; a state that does not restore
// leaves the default widths). Object names: "sampleJobsView", "pathLabel", "pathField", "treeLabel",
// "locationTree", "resultLabel", "xpathView", "messageLabel", "messageIcon", "okButton",
// "cancelButton", and the controls' own. Main thread only; IAppProxy::instance() must be set.
class LocationPathDialog : public QDialog
{
    Q_OBJECT
    // The controls connect their data type radios to currentDataTypeChanged.
    friend class LocationControls;

public:
    LocationPathDialog(QWidget* parent, const QString& title, const QVCore::LocationInfo* initial,
                       bool allowAllSyntaxes);
    ~LocationPathDialog() override;

    // The location of the current choices: dataset and its data model (both empty for the
    // embedded packet), the path field's text and the result data type.
    QVCore::LocationInfo locationInfo() const;

    // For the controls: the path field, the XPath view, and showing a dataset with the labels of
    // the chosen syntax (`treeShown` false: the XPath view instead of the tree).
    QLineEdit* pathField() const { return m_pathField; }
    XPathView* xpathView() const { return m_xpathView; }
    void showDataset(const QString& dataModel, const QString& pathLabel, const QString& treeLabel,
                     const QByteArray& content, const QString& message, bool treeShown);
    // The labels of a syntax shown without its dataset (a stored location without sample jobs).
    void showSyntaxLabels(const QString& pathLabel, const QString& treeLabel);

protected slots:
    void currentJobChangedHandler(const QString& prefix, const QString& objectId);
    void currentNodeChangedHandler(const QModelIndex& current, const QModelIndex& previous);
    void currentDataTypeChanged(bool change);
    void xpathSelectionChangedHandler(XmlItem* item);
    void evaluateLocationPath(const QString& text);
    void locPathChangedHandler(const QString& text);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The parts of the dialog, each with its object names; layOut puts them in their grid.
    void setUpPathField();
    void setUpTree();
    void setUpXPathResult();
    void setUpMessageAndButtons();
    void layOut(QFrame* controlsSeparator);

    void buildModel(const QString& dataModel, const QByteArray& content);
    void checkSelection(const QList<QModelIndex>& selected, int kind);
    // Shows or hides the message line and enables OK by the outcome of the last check.
    void showCheck(bool valid, const QString& message);
    void restartEvaluation();
    void storeHeaderState();
    void selectInTree(const QList<QModelIndex>& selected);

    QLabel* m_sampleJobLabel;
    SampleJobsView* m_sampleJobs = nullptr;
    LocationControls* m_controls = nullptr;
    QLabel* m_pathLabel;
    QLineEdit* m_pathField;
    PathCompleter* m_completer = nullptr;
    QLabel* m_treeLabel;
    QTreeView* m_tree;
    QAbstractItemModel* m_model = nullptr;
    QLabel* m_resultLabel;
    XPathView* m_xpathView;
    QLabel* m_messageLabel;
    QLabel* m_messageIcon;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QString m_samplePrefix;
    int m_timerId = 0;
    bool m_settingCurrent = false;
    std::optional<EditorDialogGeometry> m_geometry;
};

} // namespace GuiLib
