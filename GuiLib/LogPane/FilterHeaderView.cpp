#include "GuiLib/LogPane/FilterHeaderView.h"

#include "GuiLib/LogPane/FilterComboBox.h"
#include "GuiLib/LogPane/LogRoles.h"

#include <QAbstractProxyModel>
#include <QTimer>

namespace GuiLib {

namespace {

constexpr QChar kFieldEnd(0);

} // namespace

// Keeps a box's signals away from the header while the header changes the box itself.
class FilterHeaderView::Silenced
{
public:
    Silenced(FilterHeaderView* header, FilterComboBox* box)
        : m_header(header)
        , m_box(box)
    {
        m_header->disconnectBox(m_box);
    }
    ~Silenced() { m_header->connectBox(m_box); }
    Silenced(const Silenced&) = delete;
    Silenced& operator=(const Silenced&) = delete;

private:
    FilterHeaderView* m_header;
    FilterComboBox* m_box;
};

FilterHeaderView::FilterHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_valuesTimer(new QTimer(this))
{
    m_valuesTimer->setSingleShot(true);
    m_valuesTimer->setInterval(0);
    connect(m_valuesTimer, &QTimer::timeout, this, &FilterHeaderView::refreshColumnValues);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeaderView::onSectionCountChanged);
}

void FilterHeaderView::setModel(QAbstractItemModel* newModel)
{
    if (m_rowsSource)
        disconnect(m_rowsSource, nullptr, m_valuesTimer, nullptr);
    QHeaderView::setModel(newModel);
    // The values are those of all rows: a filtering proxy hides the changes of the rows it lets
    // not through.
    m_rowsSource = newModel;
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(m_rowsSource.data())) {
        if (!proxy->sourceModel())
            break;
        m_rowsSource = proxy->sourceModel();
    }
    if (!m_rowsSource)
        return;
    const auto schedule = [this] { m_valuesTimer->start(); };
    connect(m_rowsSource, &QAbstractItemModel::rowsInserted, m_valuesTimer, schedule);
    connect(m_rowsSource, &QAbstractItemModel::rowsRemoved, m_valuesTimer, schedule);
    connect(m_rowsSource, &QAbstractItemModel::modelReset, m_valuesTimer, schedule);
    connect(m_rowsSource, &QAbstractItemModel::layoutChanged, m_valuesTimer, schedule);
    m_valuesTimer->start();
}

void FilterHeaderView::refreshColumnValues()
{
    if (!model())
        return;
    const int sections = qMin(count(), int(m_boxes.size()));
    for (int section = 0; section < sections; ++section)
        m_boxes.at(section)->setColumnValues(
            model()->headerData(section, Qt::Horizontal, LogRoles::FilterValues).toStringList());
}

QSize FilterHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() * 2);
    return size;
}

void FilterHeaderView::connectBox(FilterComboBox* box)
{
    connect(box, &FilterComboBox::filterTextChanged, this, &FilterHeaderView::onFilterTextChanged);
    connect(box, &FilterComboBox::filterHistoryChanged, this, &FilterHeaderView::onFilterHistoryChanged);
}

void FilterHeaderView::disconnectBox(FilterComboBox* box)
{
    disconnect(box, nullptr, this, nullptr);
}

void FilterHeaderView::onSectionCountChanged(int oldCount, int newCount)
{
    if (oldCount == 0 && newCount == 0)
        oldCount = int(m_boxes.size());
    if (newCount <= oldCount || !model())
        return;
    // Sections that already have a box keep it (a model that came back after a reset).
    for (int section = qMax(oldCount, int(m_boxes.size())); section < newCount; ++section) {
        auto* box = new FilterComboBox(section, this);
        box->setToolTip(model()->headerData(section, Qt::Horizontal, LogRoles::FilterHelp).toString());
        box->appendHistory(model()->headerData(section, Qt::Horizontal, LogRoles::FilterHistory).toStringList());
        box->showFilterText(model()->headerData(section, Qt::Horizontal, LogRoles::FilterText).toString());
        box->setColumnValues(model()->headerData(section, Qt::Horizontal, LogRoles::FilterValues).toStringList());
        m_boxes.append(box);
        connectBox(box);
    }
}

void FilterHeaderView::onFilterTextChanged(int section, const QString& text)
{
    if (model())
        model()->setHeaderData(section, Qt::Horizontal, text, LogRoles::FilterText);
}

void FilterHeaderView::onFilterHistoryChanged(int section, const QStringList& items)
{
    if (model())
        model()->setHeaderData(section, Qt::Horizontal, items, LogRoles::FilterHistory);
}

void FilterHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const int half = rect.height() / 2;
    placeBoxes(rect.top(), half);
    const QRect titleRect(QPoint(rect.left(), rect.top() + half), QPoint(rect.right(), rect.top() + 2 * half - 1));
    QHeaderView::paintSection(painter, titleRect, logicalIndex);
}

void FilterHeaderView::placeBoxes(int top, int height) const
{
    for (int section = 0; section < m_boxes.size(); ++section) {
        FilterComboBox* box = m_boxes.at(section);
        const int left = sectionViewportPosition(section);
        const int width = sectionSize(section);
        if (section >= count() || isSectionHidden(section) || left + width - 1 < 0 || left > length()) {
            box->hide();
            continue;
        }
        box->setGeometry(left, top, width, height);
        box->show();
    }
}

void FilterHeaderView::resetAllFilters()
{
    if (!model())
        return;
    const int sections = qMin(count(), int(m_boxes.size()));
    for (int section = sections - 1; section >= 0; --section) {
        FilterComboBox* box = m_boxes.at(section);
        {
            const Silenced silenced(this, box);
            box->showFilterText(QString());
        }
        // Section 0 writes the text that restarts the model's layout timer: one layout change for
        // the whole reset, also when its own text was empty already.
        model()->setHeaderData(section, Qt::Horizontal, QString(),
                               section == 0 ? LogRoles::FilterText : LogRoles::FilterTextQuiet);
    }
}

void FilterHeaderView::clearFilterHistory()
{
    if (!model())
        return;
    const int sections = qMin(count(), int(m_boxes.size()));
    for (int section = 0; section < sections; ++section) {
        FilterComboBox* box = m_boxes.at(section);
        const Silenced silenced(this, box);
        box->clearHistory();
        model()->setHeaderData(section, Qt::Horizontal, QStringList(), LogRoles::FilterHistoryQuiet);
    }
}

QString FilterHeaderView::saveState() const
{
    if (!model())
        return QString();
    const QStringList noFiltering{tr("no filtering"), FilterComboBox::noFilteringText()};
    QString saved;
    for (int section = 0; section < count(); ++section) {
        QStringList history;
        for (const QString& entry : model()->headerData(section, Qt::Horizontal, LogRoles::FilterHistory).toStringList()) {
            if (!noFiltering.contains(entry))
                history.append(entry);
        }
        QStringList fields{QString::number(history.size() + 2), QString::number(section),
                           model()->headerData(section, Qt::Horizontal, LogRoles::FilterText).toString()};
        fields += history;
        for (QString& field : fields) {
            // A field-end character inside a text would shift every later field.
            field.remove(kFieldEnd);
            saved += field + kFieldEnd;
        }
    }
    return saved;
}

void FilterHeaderView::restoreState(const QString& saved)
{
    if (!model())
        return;
    // Every field ends with the character: the part after the last one is no field.
    QStringList fields = saved.split(kFieldEnd);
    if (saved.endsWith(kFieldEnd))
        fields.removeLast();
    qsizetype record = 0;
    while (record < fields.size()) {
        bool isNumber = false;
        const int fieldCount = fields.at(record).toInt(&isNumber);
        if (!isNumber || fieldCount < 2 || record + qint64(fieldCount) >= fields.size())
            return;
        const int section = fields.at(record + 1).toInt(&isNumber);
        if (!isNumber)
            return;
        if (section >= 0 && section < m_boxes.size())
            restoreSection(section, fields.at(record + 2), fields.mid(record + 3, fieldCount - 2));
        record += fieldCount + 1;
    }
}

void FilterHeaderView::restoreSection(int section, const QString& filterText, const QStringList& history)
{
    FilterComboBox* box = m_boxes.at(section);
    const Silenced silenced(this, box);
    if (!history.isEmpty()) {
        box->appendHistory(history);
        model()->setHeaderData(section, Qt::Horizontal, box->historyTexts(), LogRoles::FilterHistoryQuiet);
    }
    box->showFilterText(filterText);
    model()->setHeaderData(section, Qt::Horizontal, filterText, LogRoles::FilterTextQuiet);
}

} // namespace GuiLib
