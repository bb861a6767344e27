#pragma once

#include <QTableView>

namespace GuiLib {
class FilterHeaderView;
}

namespace Client09 {

// The messages pane's table: the log model's eight columns through the table's MessageFilterModel,
// with a filter field above each column (GuiLib::FilterHeaderView), whole-row single selection,
// sorted by time (newest first) at start. Ctrl+C copies the current cell; with no rows it draws
// the proxy's empty-view text. The header's state and its filter texts and histories are stored
// under "Messages/Header/State" and "Messages/Header/History" when the view goes and read back by
// restoreHeaderState; a stored value that cannot be read leaves the defaults. From then on the
// columns are as wide as their texts (ColumnFit) until the user sets a width, which is kept, across
// sessions too ("Messages/Header/WidthsSetByUser"). Main thread.
class MsgTableView : public QTableView
{
    Q_OBJECT

public:
    explicit MsgTableView(QWidget* parent);
    ~MsgTableView() override;

    void restoreHeaderState();
    GuiLib::FilterHeaderView* filterHeader() const { return m_header; }
    bool wrapsText() const { return m_wrap; }

public slots:
    void setWrapAround(bool wrap);
    // The display texts of the current row's cells, joined with ",", to the clipboard.
    void copyText();
    // The current cell's display text to the clipboard (empty without a current cell).
    void copyThisField();
    void resetAllFilters();
    void clearFilterHistory();
    // Moves every column back to its own position and fits it to its contents.
    void resetColOrder();
    void wrapAroundChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    GuiLib::FilterHeaderView* m_header;
    bool m_wrap = false;
};

} // namespace Client09
