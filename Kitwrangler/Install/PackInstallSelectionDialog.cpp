#include "Kitwrangler/Install/PackInstallSelectionDialog.h"

#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/MessageBoxes.h"
#include "Kitwrangler/Window/NativeParent.h"
#include "Kitwrangler/Window/PackTree.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Korvane {

PackInstallSelectionDialog::PackInstallSelectionDialog(const QStringList& packFiles, const QStringList& selectPatterns,
    const QStringList& deselectPatterns, QWidget* parent)
    : QDialog(parent)
    , m_tree(new PackTree(true, false, this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    setWindowTitle(KitwranglerTitle());
    setMinimumSize(500, 200);
    resize(600, 400);
    AttachToNativeParent(this, CurrentRunOptions().parentWindowHandle, NativeParentPlacement::GeometryOfBox);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_tree->BeginUpdate(m_catalog.Applications());
    m_catalog.LoadLocal(*m_tree, packFiles, selectPatterns, deselectPatterns);
    m_tree->EndUpdate();

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Please select the Korvane packs to be installed:"), this));
    layout->addWidget(m_tree);
    layout->addWidget(m_buttons);
}

PackInstallSelectionDialog::~PackInstallSelectionDialog() = default;

QStringList PackInstallSelectionDialog::SelectedFiles() const
{
    QVector<QStringList> filePaths;
    m_tree->CheckedPacks(&filePaths);
    QStringList files;
    for (const QStringList& paths : std::as_const(filePaths)) {
        if (!paths.isEmpty())
            files.append(paths.first());
    }
    return files;
}

} // namespace Korvane
