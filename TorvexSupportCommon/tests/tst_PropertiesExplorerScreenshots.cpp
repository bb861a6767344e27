#include <QTest>
class tst_PropertiesExplorerScreenshots : public QObject { Q_OBJECT };
QTEST_MAIN(tst_PropertiesExplorerScreenshots)
#include "tst_PropertiesExplorerScreenshots.moc"
