/*
 * Shows the submit points in a modal table and turns the chosen row back into an index of the
 * caller's list. buildModel() stores each record's list index on its row, the view sorts and
 * filters through its proxy model, and selectedIndex() reads the stored number back, so the row's
 * position does not matter. The view's hasSelection signal switches OK, and a search sets a new
 * filter and then settles the selection again.
 */
#include "Client/Submitting/SelectSubmitPointDialog.h"

#include "Client/Submitting/FilterSPModel.h"
#include "Client/Submitting/SearchSP.h"
#include "Client/Submitting/SelectSubmitPointView.h"
#include "Client/Submitting/SubmitPointPicture.h"
#include "GuiLib/Widgets/GeometryHelper.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>

namespace Client09 {

namespace {

const QString kGeometryKey = QStringLiteral("client_select_sp_dialog_geometry");

QStandardItem* readOnlyItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

int SelectSubmitPointDialog::selectSubmitPoint(const QList<ClientLib09::SubmitPointRecord>& points)
{
    // Declared first, so the dialog and its table go before their model.
    const std::unique_ptr<QStandardItemModel> model(buildModel(points));
    SelectSubmitPointDialog dialog(model.get());
    // The selection is read while the dialog still exists; an accepted dialog without a selected
    // row also answers -1.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedIndex() : -1;
}

QStandardItemModel* SelectSubmitPointDialog::buildModel(const QList<ClientLib09::SubmitPointRecord>& points)
{
    auto* model = new QStandardItemModel;
    for (int index = 0; index < points.size(); ++index) {
        const ClientLib09::SubmitPointRecord& point = points.at(index);
        // The picture cell has no text, so no search matches on it, and it carries the index
        // because selectedIndex() asks for column 0.
        QStandardItem* picture = readOnlyItem(QString());
        picture->setIcon(submitPointPicture(point.thumbnail));
        picture->setData(uint(index), SubmitPointIndexRole);
        model->appendRow({picture, readOnlyItem(point.serverName), readOnlyItem(point.flowName),
                          readOnlyItem(point.pointName), readOnlyItem(point.displayName)});
    }
    return model;
}

SelectSubmitPointDialog::SelectSubmitPointDialog(QStandardItemModel* model)
    : QDialog(nullptr)
{
    setWindowTitle(tr("Select submit point"));
    m_view = new SelectSubmitPointView(model, this);
    m_view->setObjectName(QStringLiteral("SubmitPointTable"));
    m_search = new SearchSP(this);
    m_search->setObjectName(QStringLiteral("SubmitPointSearch"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("SubmitPointButtons"));
    // Nothing is selected yet; from here on hasSelection sets the state.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_view, &SelectSubmitPointView::hasSelection, m_buttons->button(QDialogButtonBox::Ok),
            &QPushButton::setEnabled);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(m_search, &SearchWidgetBase::search, this, &SelectSubmitPointDialog::search);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_view);
    layout->addWidget(m_buttons);
    setSizeGripEnabled(true);
    resize(qMax(400, widthForColumns()), 300);
    GuiLib::GeometryHelper::install(this, kGeometryKey);
}

int SelectSubmitPointDialog::widthForColumns()
{
    m_view->resizeColumnsToContents();
    // The layout has to exist by now, which is why the constructor calls this after filling it.
    const QMargins margins = layout()->contentsMargins();
    const int wanted = m_view->horizontalHeader()->length() + 2 * m_view->frameWidth()
        + m_view->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const QScreen* screen = this->screen();
    // On a screen with 1920 usable pixels the width stops at 1728. The constructor still keeps at
    // least 400.
    return screen ? qMin(wanted, screen->availableGeometry().width() * 9 / 10) : wanted;
}

int SelectSubmitPointDialog::selectedIndex() const
{
    // selectedRows(0) gives the column 0 cell of a selected row, and the proxy hands its data
    // through from the source row.
    const QModelIndexList rows = m_view->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return -1;
    return int(rows.first().data(SubmitPointIndexRole).toUInt());
}

// Escaping makes "a.b" find just that text and not "axb". An empty field gives an empty pattern,
// which FilterSPModel takes as no filter.
void SelectSubmitPointDialog::search()
{
    // The text is looked for as it stands: no wildcards, no regular expression.
    m_view->filterModel()->setFilterRegularExpression(QRegularExpression(
        QRegularExpression::escape(m_search->lineEdit()->text()), QRegularExpression::CaseInsensitiveOption));
    // A highlighted row the filter leaves is the choice, also when the filter kept the row that was
    // current but not chosen.
    m_view->selectCurrentRow();
}


} // namespace Client09
