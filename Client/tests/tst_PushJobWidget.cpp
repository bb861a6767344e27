// The route chooser on its own: which connections it offers for a job, what it reports as chosen,
// and the names it gives back.
#include "Client/Processing/PushJobWidget.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using Client09::PushJobWidget;

namespace {

JobInfo09 jobWith(const QStringList& connectionNames, bool multipleOutputs)
{
    JobInfo09 job;
    job.status = JobStatusAlert;
    job.isAllowMultipleOutputs = multipleOutputs;
    for (int i = 0; i < connectionNames.size(); ++i)
        job.pushConnections << PushConnection{QStringLiteral("C%1").arg(i + 1), connectionNames.at(i)};
    return job;
}

QListWidget* listOf(PushJobWidget& widget)
{
    return widget.findChild<QListWidget*>(QStringLiteral("RouteList"));
}

QComboBox* comboOf(PushJobWidget& widget)
{
    return widget.findChild<QComboBox*>(QStringLiteral("RouteChoice"));
}

} // namespace

class tst_PushJobWidget : public QObject
{
    Q_OBJECT

private slots:
    void contentFollowsTheCheckPoint_data();
    void contentFollowsTheCheckPoint();
    void jobWithoutConnectionsAfterAChoiceHasNone();
    void uncheckingTheLastItemReportsNothingChosen();
    void namesComeBackInListOrder();
    void pickingFromTheDropDownChoosesOne();
};

void tst_PushJobWidget::contentFollowsTheCheckPoint_data()
{
    QTest::addColumn<QStringList>("connections");
    QTest::addColumn<bool>("multipleOutputs");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("maximumHeight");

    const QStringList one {QStringLiteral("Approved")};
    const QStringList three {QStringLiteral("Approved"), QStringLiteral("Rejected"), QStringLiteral("Hold")};
    QTest::newRow("several outputs, one connection: checked") << one << true << true << true << one << 140;
    QTest::newRow("several outputs, three connections: none checked")
        << three << true << true << false << QStringList() << 140;
    QTest::newRow("one output, one connection: chosen") << one << false << false << true << one << 50;
    QTest::newRow("one output, three connections: nothing chosen")
        << three << false << false << false << QStringList() << 50;
    QTest::newRow("one output, no connection") << QStringList() << false << false << false << QStringList() << 50;
    QTest::newRow("several outputs, no connection") << QStringList() << true << true << false << QStringList() << 140;
}

void tst_PushJobWidget::contentFollowsTheCheckPoint()
{
    QFETCH(QStringList, connections);
    QFETCH(bool, multipleOutputs);
    QFETCH(bool, listShown);
    QFETCH(bool, selected);
    QFETCH(QStringList, chosen);
    QFETCH(int, maximumHeight);

    PushJobWidget widget;
    widget.setJob(jobWith(connections, multipleOutputs));
    QCOMPARE(widget.hasSelection(), selected);
    QCOMPARE(widget.selectedConnections(), chosen);
    QCOMPARE(widget.maximumHeight(), maximumHeight);
    QCOMPARE(listOf(widget)->isVisibleTo(&widget), listShown);
    QCOMPARE(comboOf(widget)->isVisibleTo(&widget), !listShown);
    QCOMPARE(listShown ? listOf(widget)->count() : comboOf(widget)->count(), connections.size());
}

void tst_PushJobWidget::jobWithoutConnectionsAfterAChoiceHasNone()
{
    for (const bool multipleOutputs : {true, false}) {
        PushJobWidget widget;
        QSignalSpy changes(&widget, &PushJobWidget::connectionsChanged);
        widget.setJob(jobWith({QStringLiteral("Approved")}, multipleOutputs));
        QVERIFY(widget.hasSelection());
        widget.setJob(jobWith({}, multipleOutputs));
        QVERIFY(!widget.hasSelection());
        QVERIFY(widget.selectedConnections().isEmpty());
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.last().first().toBool(), false);
    }
}

void tst_PushJobWidget::uncheckingTheLastItemReportsNothingChosen()
{
    PushJobWidget widget;
    widget.setJob(jobWith({QStringLiteral("A"), QStringLiteral("B")}, true));
    QListWidget* list = listOf(widget);
    QSignalSpy changes(&widget, &PushJobWidget::connectionsChanged);

    list->item(1)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(widget.hasSelection());
    list->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!widget.hasSelection());
    const QList<bool> reported {changes.at(0).first().toBool(), changes.at(1).first().toBool(),
                                changes.at(2).first().toBool(), changes.at(3).first().toBool()};
    QCOMPARE(reported, (QList<bool> {true, true, true, false}));
}

void tst_PushJobWidget::namesComeBackInListOrder()
{
    PushJobWidget widget;
    widget.setJob(jobWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, true));
    QListWidget* list = listOf(widget);
    list->item(2)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(widget.selectedConnections(), (QStringList {QStringLiteral("A"), QStringLiteral("C")}));
}

void tst_PushJobWidget::pickingFromTheDropDownChoosesOne()
{
    PushJobWidget widget;
    widget.setJob(jobWith({QStringLiteral("A"), QStringLiteral("B")}, false));
    QSignalSpy changes(&widget, &PushJobWidget::connectionsChanged);
    comboOf(widget)->setCurrentIndex(1);
    QVERIFY(widget.hasSelection());
    QCOMPARE(widget.selectedConnections(), QStringList {QStringLiteral("B")});
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toBool(), true);
}

QTEST_MAIN(tst_PushJobWidget)
#include "tst_PushJobWidget.moc"
