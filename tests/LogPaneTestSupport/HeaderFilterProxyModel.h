#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace GuiLib {
class BasicLogModel;
}

namespace LogPaneTest {

// The proxy between a log model and its view: a row passes when every column's header filter text
// (LogRoles::FilterText) is empty or one of its terms is contained (case-insensitive) in the cell's
// display text. It filters again at each dataLayoutChanged() of the model. The time column sorts
// by message id (in the sample records later ids are later times).
class HeaderFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit HeaderFilterProxyModel(QObject* parent = nullptr);

    void setLogModel(GuiLib::BasicLogModel* model);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct ColumnFilter
    {
        QString text;
        QStringList terms;
    };

    const QStringList& termsOf(int column) const;

    mutable QList<ColumnFilter> m_filters;
};

} // namespace LogPaneTest
