#pragma once

#include <QHeaderView>
#include <QPointer>
#include <QVector>

class QTimer;

namespace GuiLib {

class FilterComboBox;

// A horizontal table header with a filter field (FilterComboBox) above each column's title.
// It keeps no filter state of its own: every filter text and history goes into the model's header
// data (LogRoles::FilterText .. FilterHelp; the log model answers them) and is read back from
// there. The fields are made when the header learns its section count and live as long as it.
// Each field also offers its column's values (LogRoles::FilterValues), read again whenever the
// rows of the model under any proxies change (once per turn of the event loop).
//
// saveState() gives all filter texts and histories as one string for the host's settings: per
// section the fields n, section, filter text, history entries (n = entries + 2), each ended by
// U+0000, leaving out the "no filtering" entry. restoreState() reads such a string back; a
// damaged string changes nothing it cannot read.
class FilterHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit FilterHeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

    QString saveState() const;
    void restoreState(const QString& saved);

public slots:
    // Empties every filter text with one layout change of the model.
    void resetAllFilters();
    // Empties every history; the filter texts stay.
    void clearFilterHistory();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private slots:
    void onSectionCountChanged(int oldCount, int newCount);
    void onFilterTextChanged(int section, const QString& text);
    void onFilterHistoryChanged(int section, const QStringList& items);
    void refreshColumnValues();

private:
    class Silenced;

    void connectBox(FilterComboBox* box);
    void disconnectBox(FilterComboBox* box);
    void placeBoxes(int top, int height) const;
    void restoreSection(int section, const QString& filterText, const QStringList& history);

    QVector<FilterComboBox*> m_boxes;
    QTimer* m_valuesTimer;
    // The model under any proxies, whose row changes renew the values.
    QPointer<QAbstractItemModel> m_rowsSource;
};

} // namespace GuiLib
