#pragma once

#include "Kitwrangler/Catalogue/PackCatalog.h"

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;

namespace Korvane {

class PackTree;

// Lets the user choose which of several pack files to install: every pack file, and every pack
// inside a multi-pack, is one row with a check box that starts as PackCatalog::IsPreselected
// decides (a required single pack cannot be unchecked).
class PackInstallSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    PackInstallSelectionDialog(const QStringList& packFiles, const QStringList& selectPatterns,
        const QStringList& deselectPatterns, QWidget* parent = nullptr);
    ~PackInstallSelectionDialog() override;

    // The file of each checked row (a pack file, or an inner pack extracted from a multi-pack), in
    // the order the rows were made (the order of the files given).
    QStringList SelectedFiles() const;

    PackTree* Tree() const { return m_tree; }

private:
    PackTree* m_tree;
    PackCatalog m_catalog;
    QDialogButtonBox* m_buttons;
};

} // namespace Korvane
