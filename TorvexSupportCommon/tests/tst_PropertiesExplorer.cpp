#include <QTest>
class tst_PropertiesExplorer : public QObject { Q_OBJECT };
QTEST_MAIN(tst_PropertiesExplorer)
#include "tst_PropertiesExplorer.moc"
