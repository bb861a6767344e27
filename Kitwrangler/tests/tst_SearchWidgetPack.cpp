// The pack search field's filter menu: its entries as the command line starts them, the types in
// their order, and which entries exclude each other.
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/SearchWidgetPack.h"

#include "BasicQtGui/Search/SearchWidgetMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using Korvane::SearchWidgetPack;

namespace {

// The menu's entries: visible texts, "-" for a separator, a '*' in front of a checked entry.
QStringList shownEntries(const SearchWidgetPack& field)
{
    QStringList entries;
    for (const QAction* action : field.menu()->actions()) {
        if (action->isSeparator())
            entries.append(QStringLiteral("-"));
        else if (action->isVisible())
            entries.append((action->isChecked() ? QStringLiteral("*") : QString()) + action->text());
    }
    return entries;
}

QAction* typeAction(const SearchWidgetPack& field, const QString& type)
{
    for (QAction* action : field.menu()->actions()) {
        if (action->data().toString() == type)
            return action;
    }
    return nullptr;
}

} // namespace

class tst_SearchWidgetPack : public QObject
{
    Q_OBJECT

private slots:
    void init() { Korvane::CurrentRunOptions() = Korvane::RunOptions(); }

    void startsFiltered_data();
    void startsFiltered();
    void typesSortByLowerCaseInOrderOfArrival();
    void typesExcludeEachOther();
    void applicationEntriesExcludeEachOther();
    void searchComesBeforeTheFinalStates();
    void selectTypeAddsAndChecksAlone();
};

void tst_SearchWidgetPack::startsFiltered_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("without app")
        << QString() << QStringList{"*Packs for installed applications only", "-", "Show old versions", "-"};
    QTest::newRow("for an application") << "TorvexClient"
                                        << QStringList{"*Packs for TorvexClient 09 only",
                                               "Packs for installed applications only", "-", "Show old versions", "-"};
    QTest::newRow("an '&' is no shortcut")
        << "R&D" << QStringList{"*Packs for R&&D 09 only", "Packs for installed applications only", "-",
                        "Show old versions", "-"};
}

void tst_SearchWidgetPack::startsFiltered()
{
    QFETCH(QString, app);
    QFETCH(QStringList, entries);
    Korvane::CurrentRunOptions().applicationName = app;
    Korvane::CurrentRunOptions().applicationVersion = QStringLiteral("09");
    SearchWidgetPack field(nullptr, 180);
    QCOMPARE(field.size(), QSize(180, 21));
    QCOMPARE(shownEntries(field), entries);
    QCOMPARE(field.ApplicationAction()->isCheckable(), !app.isEmpty());
    QVERIFY(field.InstalledApplicationsAction()->isCheckable());
    QVERIFY(field.OldVersionsAction()->isCheckable());
    QVERIFY(field.Types().isEmpty());
    QCOMPARE(field.CheckedType(), QString());
    // The pack installer's field shows the inactive text as its placeholder.
    field.setInactiveText(QStringLiteral("Search"));
    QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Search"));
}

void tst_SearchWidgetPack::typesSortByLowerCaseInOrderOfArrival()
{
    SearchWidgetPack field(nullptr, 180);
    field.AddTypes({QStringLiteral("Language")});
    field.AddTypes({QStringLiteral("configurator"), QString(), QStringLiteral("Language")});
    field.AddTypes({QStringLiteral("Configurator"), QStringLiteral("Configurator")});
    QCOMPARE(field.Types(), (QStringList{"configurator", "Configurator", "Language"}));
    QCOMPARE(shownEntries(field).mid(4),
        (QStringList{"Show configurator packs only", "Show Configurator packs only", "Show Language packs only"}));
    for (const QString& type : field.Types())
        QVERIFY(typeAction(field, type)->isCheckable());
}

void tst_SearchWidgetPack::typesExcludeEachOther()
{
    SearchWidgetPack field(nullptr, 180);
    field.AddTypes({QStringLiteral("Language"), QStringLiteral("Configurator")});
    QSignalSpy changed(&field, &SearchWidgetPack::FilterChanged);
    typeAction(field, QStringLiteral("Configurator"))->trigger();
    QCOMPARE(field.CheckedType(), QStringLiteral("Configurator"));
    typeAction(field, QStringLiteral("Language"))->trigger();
    QCOMPARE(field.CheckedType(), QStringLiteral("Language"));
    QVERIFY(!typeAction(field, QStringLiteral("Configurator"))->isChecked());
    // Unchecking leaves none checked.
    typeAction(field, QStringLiteral("Language"))->trigger();
    QCOMPARE(field.CheckedType(), QString());
    QCOMPARE(changed.size(), 3);
    // The application entries are another group.
    QVERIFY(field.InstalledApplicationsAction()->isChecked());
}

void tst_SearchWidgetPack::applicationEntriesExcludeEachOther()
{
    Korvane::CurrentRunOptions().applicationName = QStringLiteral("TorvexClient");
    SearchWidgetPack field(nullptr, 180);
    field.AddTypes({QStringLiteral("Language")});
    typeAction(field, QStringLiteral("Language"))->trigger();
    field.InstalledApplicationsAction()->trigger();
    QVERIFY(field.InstalledApplicationsAction()->isChecked());
    QVERIFY(!field.ApplicationAction()->isChecked());
    field.ApplicationAction()->trigger();
    QVERIFY(field.ApplicationAction()->isChecked());
    QVERIFY(!field.InstalledApplicationsAction()->isChecked());
    field.ApplicationAction()->trigger();
    QVERIFY(!field.ApplicationAction()->isChecked());
    QVERIFY(!field.InstalledApplicationsAction()->isChecked());
    // Old versions belong to no group; the type stayed.
    field.OldVersionsAction()->trigger();
    QVERIFY(field.OldVersionsAction()->isChecked());
    QCOMPARE(field.CheckedType(), QStringLiteral("Language"));
}

void tst_SearchWidgetPack::searchComesBeforeTheFinalStates()
{
    SearchWidgetPack field(nullptr, 180);
    field.AddTypes({QStringLiteral("Language"), QStringLiteral("Configurator")});
    typeAction(field, QStringLiteral("Configurator"))->trigger();
    QStringList seen;
    connect(&field, &SearchWidgetPack::search, this, [&] { seen.append("search " + field.CheckedType()); });
    connect(&field, &SearchWidgetPack::FilterChanged, this, [&] { seen.append("filter " + field.CheckedType()); });
    // Qt checks the new entry first; the other is unchecked only after search().
    typeAction(field, QStringLiteral("Language"))->trigger();
    QCOMPARE(seen, (QStringList{"search Configurator", "filter Language"}));
}

void tst_SearchWidgetPack::selectTypeAddsAndChecksAlone()
{
    SearchWidgetPack field(nullptr, 180);
    field.AddTypes({QStringLiteral("Language"), QStringLiteral("Configurator")});
    typeAction(field, QStringLiteral("Language"))->trigger();
    field.SelectType(QStringLiteral("Workflow"));
    QCOMPARE(field.Types(), (QStringList{"Configurator", "Language", "Workflow"}));
    QCOMPARE(field.CheckedType(), QStringLiteral("Workflow"));
    QVERIFY(!typeAction(field, QStringLiteral("Language"))->isChecked());
    field.SelectType(QString());
    QCOMPARE(field.CheckedType(), QString());
    QCOMPARE(field.Types().size(), 3);
}

QTEST_MAIN(tst_SearchWidgetPack)
#include "tst_SearchWidgetPack.moc"
