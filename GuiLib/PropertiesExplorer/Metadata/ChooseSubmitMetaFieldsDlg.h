#pragma once

#include "Mantlelib/Records/SubmitPointInfo.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class MetadataFields;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace GuiLib {

// Picks metadata fields of submit points to take over into a check point's own list: one checkable
// item per submit point, its fields under it (dependents under their fields). Checking an item
// checks everything below it; an item whose children differ shows partly checked. Only fully
// checked fields are taken.
//
// Object names (for tests and style sheets): "submitPointsTree". Main thread only.
class ChooseSubmitMetaFieldsDlg : public QDialog
{
    Q_OBJECT

public:
    // chosenNames: the names of the fields taken over before ("<field>_<submit point key>"), which
    // show checked. A submit point whose field set does not read shows no fields.
    ChooseSubmitMetaFieldsDlg(QWidget* parent, const QStringList& chosenNames,
                              const QList<QVCore::SubmitPointInfo>& submitPoints);

    // After Ok: adds a copy of every checked field to `fields`, named and marked as taken over
    // from its submit point (MetadataFields::createSubmitField).
    void chosenFields(MetadataFields& fields) const;

public slots:
    void ItemChangedHandler(QTreeWidgetItem* item, int column);

private:
    QTreeWidget* m_tree;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace GuiLib
