// The fitters that give views, splitter panes and docks the width of their texts, as their widgets
// go: a child whose end runs the event loop (one that stops a connection or a thread may) lets a fit
// scheduled before run while the widget it reads is half gone. That fit is left out.
#include "BasicQtGui/Views/ColumnFit.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QListView>
#include <QMainWindow>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

class SpinsAsItGoes : public QWidget
{
public:
    using QWidget::QWidget;
    ~SpinsAsItGoes() override { QCoreApplication::processEvents(); }
};

enum class Fitted { SplitterPane, Dock, Columns, ViewWidth };

// The widget that owns the fit, with the view on `model` and, as its first child made after its own
// parts, a child that runs the event loop as it goes.
QWidget* ownerOfAFit(Fitted fitted, QStandardItemModel* model)
{
    switch (fitted) {
    case Fitted::SplitterPane: {
        auto* splitter = new QSplitter;
        new SpinsAsItGoes(splitter);
        auto* pane = new QWidget;
        auto* view = new QListView(pane);
        view->setModel(model);
        splitter->addWidget(pane);
        splitter->addWidget(new QWidget);
        ColumnFit::fitSplitterPaneToTexts(splitter, pane, view);
        return splitter;
    }
    case Fitted::Dock: {
        auto* window = new QMainWindow;
        new SpinsAsItGoes(window);
        window->setCentralWidget(new QWidget);
        auto* dock = new QDockWidget(window);
        auto* view = new QListView(dock);
        view->setModel(model);
        dock->setWidget(view);
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        ColumnFit::fitDockToTexts(window, dock, view);
        return window;
    }
    case Fitted::Columns: {
        auto* view = new QTableView;
        new SpinsAsItGoes(view);
        view->setModel(model);
        ColumnFit::fitColumnsToTexts(view, view->horizontalHeader());
        return view;
    }
    case Fitted::ViewWidth: {
        auto* view = new QListView;
        new SpinsAsItGoes(view);
        view->setModel(model);
        ColumnFit::keepWidthToTexts(view, 10, 500);
        return view;
    }
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Fitted)

class tst_ColumnFit : public QObject
{
    Q_OBJECT

private slots:
    void aFitDueAsItsWidgetsGoIsLeftOut_data();
    void aFitDueAsItsWidgetsGoIsLeftOut();
};

void tst_ColumnFit::aFitDueAsItsWidgetsGoIsLeftOut_data()
{
    QTest::addColumn<Fitted>("fitted");
    QTest::newRow("a splitter's pane") << Fitted::SplitterPane;
    QTest::newRow("a main window's dock") << Fitted::Dock;
    QTest::newRow("a view's columns") << Fitted::Columns;
    QTest::newRow("a view's width") << Fitted::ViewWidth;
}

// The sanitizer build tells a fit that reads a widget whose own destructor has run.
void tst_ColumnFit::aFitDueAsItsWidgetsGoIsLeftOut()
{
    QFETCH(Fitted, fitted);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Torvex Demo Server")));
    QWidget* owner = ownerOfAFit(fitted, &model);
    owner->resize(600, 400);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));
    // A change of the rows schedules a fit; the owner goes before the event loop runs it.
    model.appendRow(new QStandardItem(QStringLiteral("A server with a longer name than the first")));
    delete owner;
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), 2);
}

QTEST_MAIN(tst_ColumnFit)
#include "tst_ColumnFit.moc"
