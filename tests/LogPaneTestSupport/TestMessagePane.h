#pragma once

#include "GuiLib/LogPane/AbsBasicMessagePane.h"

#include "tests/LogPaneTestSupport/MemoryLogProvider.h"

class QAction;
class QTableView;
class QToolBar;

namespace GuiLib {
class FilterHeaderView;
}

namespace LogPaneTest {

class HeaderFilterProxyModel;
class TestLogModel;

// A messages pane as a host builds one on the frame: a table view (filter header, row header that
// keeps rows one line high, read-only cell editor) over a HeaderFilterProxyModel over a
// TestLogModel over its own MemoryLogProvider, a tool bar with "Search all" (showing the model's
// search button, LogRoles::SearchButton) and "Refresh", a progress bar for filtering, and the
// frame's connections. Its filter texts and histories are kept in the settings under
// "LogPaneTest/FilterHeader" (restored on construction, stored on destruction).
class TestMessagePane : public GuiLib::AbsBasicMessagePane
{
    Q_OBJECT

public:
    explicit TestMessagePane(QWidget* parent = nullptr);
    ~TestMessagePane() override;

    void restoreSettings() override;
    void saveSettings() override;

    MemoryLogProvider& provider() { return m_provider; }
    TestLogModel* model() const { return m_model; }
    HeaderFilterProxyModel* proxy() const { return m_proxy; }
    QTableView* view() const { return tableView(); }
    GuiLib::FilterHeaderView* filterHeader() const { return m_header; }
    QAction* searchAction() const { return m_searchAction; }

    // The frame's protected slots, for tests.
    using GuiLib::AbsBasicMessagePane::progressBar;
    using GuiLib::AbsBasicMessagePane::setRefreshingTimer;
    using GuiLib::AbsBasicMessagePane::statusMessageChangeHandler;

private slots:
    void updateControls();
    void sortBySection(int section);

private:
    MemoryLogProvider m_provider;
    TestLogModel* m_model;
    HeaderFilterProxyModel* m_proxy;
    GuiLib::FilterHeaderView* m_header;
    QToolBar* m_toolBar;
    QAction* m_searchAction;
    QAction* m_refreshAction;
};

} // namespace LogPaneTest
