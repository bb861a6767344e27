// The search box shared by the two views: a search text per view, the fields of each view, and the
// chosen fields kept under "Workspace/SearchFields".
#include "Client/Shell/SearchWidget.h"

#include "BasicQtGui/Search/SearchWidgetMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using Client09::SearchWidget;

// Drives a SearchWidget through its menu actions, its line edit and changeView(), and reads the
// outcome from the search signal, searchTerms() and the settings. Each menu action carries its
// field number as data, so the tests compare lists of numbers instead of texts. Settings are
// emptied before each test, so the first widget a test builds starts from the default fields. A
// test that needs a second start builds a second widget on the settings the first one left.
class tst_SearchWidget : public QObject
{
    Q_OBJECT

private:
    // Goes by isChecked() alone, so fields hidden in the current view are listed too, in menu
    // order.
    static QList<int> checkedFields(const SearchWidget& widget)
    {
        QList<int> ids;
        for (const QAction* action : widget.menu()->actions()) {
            if (action->isChecked())
                ids << action->data().toInt();
        }
        return ids;
    }

    // Reads through a fresh QSettings, so it sees what the widget wrote and not the widget's own
    // state. A missing key gives an empty list.
    static QVariantList storedFields()
    {
        return QSettings().value(QStringLiteral("Workspace/SearchFields")).toList();
    }

private slots:
    void initTestCase()
    {
        // A default QSettings finds its place by these two names, so they must be set before
        // init() first uses one.
        QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    }
    void init() { QSettings().clear(); }

    void fieldsOfTheMenu();
    void eachViewKeepsItsText();
    void termsOfTheViewNotShown();
    void viewShowsItsOwnFields();
    void toggledFieldsAreStoredOnce();
    void storedFieldsOnlyAddChecks();
};

void tst_SearchWidget::fieldsOfTheMenu()
{
    SearchWidget widget(nullptr, 190);
    QStringList texts;
    QList<int> ids;
    for (const QAction* action : widget.menu()->actions()) {
        QVERIFY(action->isCheckable());
        texts << action->text();
        ids << action->data().toInt();
    }
    // "Search &job name" stands twice on purpose: field 0 belongs to the jobs view and field 3 to
    // the messages view.
    QCOMPARE(texts, (QStringList{"Search &job name", "Search &job card", "Search &message", "Search &job name",
                                 "Search &module", "Search &flow", "Search &flow element"}));
    QCOMPARE(ids, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    // With nothing stored, these three are the defaults that the later tests count from.
    QCOMPARE(checkedFields(widget), (QList<int>{0, 2, 3}));
    QCOMPARE(widget.width(), 190);
    QCOMPARE(widget.currentView(), Client09::JobsView);
}

void tst_SearchWidget::eachViewKeepsItsText()
{
    SearchWidget widget(nullptr, 190);
    QSignalSpy searches(&widget, &SearchWidget::search);
    widget.lineEdit()->setText(QStringLiteral("a"));
    // wait() counts what is emitted while it runs, so the search for a changed text has to come
    // from the event loop, after setText() returned.
    QVERIFY(searches.wait(2000));
    searches.clear();

    widget.changeView(Client09::MessagesView);
    QCOMPARE(widget.lineEdit()->text(), QString());
    // Compared without waiting: changeView() must emit the search before it returns.
    QCOMPARE(searches.count(), 1);

    widget.changeView(Client09::JobsView);
    QCOMPARE(widget.lineEdit()->text(), QStringLiteral("a"));
    QCOMPARE(searches.count(), 2);
}

void tst_SearchWidget::termsOfTheViewNotShown()
{
    SearchWidget widget(nullptr, 190);
    widget.changeView(Client09::MessagesView);
    widget.lineEdit()->setText(QStringLiteral("disk \"out of space\""));
    widget.changeView(Client09::JobsView);
    widget.lineEdit()->setText(QStringLiteral("brochure"));

    QCOMPARE(widget.searchTerms(Client09::JobsView), QStringList{QStringLiteral("brochure")});
    // A quoted phrase is one term without its quotes, and it comes before the single word although
    // it was typed after it.
    QCOMPARE(widget.searchTerms(Client09::MessagesView),
             (QStringList{QStringLiteral("out of space"), QStringLiteral("disk")}));
}

void tst_SearchWidget::viewShowsItsOwnFields()
{
    SearchWidget widget(nullptr, 190);
    const auto visibleFields = [&widget] {
        QList<int> ids;
        for (const QAction* action : widget.menu()->actions()) {
            if (action->isVisible())
                ids << action->data().toInt();
        }
        return ids;
    };
    widget.changeView(Client09::MessagesView);
    QCOMPARE(visibleFields(), (QList<int>{2, 3, 4, 5, 6}));
    widget.changeView(Client09::JobsView);
    QCOMPARE(visibleFields(), (QList<int>{0, 1}));
    // Any view number but the messages view's counts as the jobs view.
    widget.changeView(Client09::ViewType(7));
    QCOMPARE(widget.currentView(), Client09::JobsView);
}

void tst_SearchWidget::toggledFieldsAreStoredOnce()
{
    SearchWidget widget(nullptr, 190);
    QSignalSpy searches(&widget, &SearchWidget::search);
    // Field 4 is toggled twice and ends unchecked, field 5 three times and ends checked, so the
    // defaults 0, 2, 3 become 0, 2, 3, 5.
    for (int id : {4, 5, 4, 5, 5})
        widget.settingsAction(id)->trigger();
    QCOMPARE(searches.count(), 5);
    QCOMPARE(storedFields(), (QVariantList{0, 2, 3, 5}));
}

void tst_SearchWidget::storedFieldsOnlyAddChecks()
{
    {
        SearchWidget widget(nullptr, 190);
        widget.settingsAction(4)->trigger();
        widget.settingsAction(4)->trigger();
        widget.settingsAction(0)->trigger();
        widget.settingsAction(6)->trigger();
        // From 0, 2, 3: field 4 goes on and off again, 0 goes off and 6 goes on, which leaves 2,
        // 3, 6. The block then ends, so this widget is gone before the next one reads the
        // settings.
        QCOMPARE(storedFields(), (QVariantList{2, 3, 6}));
    }
    SearchWidget restarted(nullptr, 190);
    // The module field stays unchecked; the jobs view's name field is checked again at every start.
    QCOMPARE(checkedFields(restarted), (QList<int>{0, 2, 3, 6}));
}

QTEST_MAIN(tst_SearchWidget)
#include "tst_SearchWidget.moc"
