#include <QtTest>
class tst_SqlStatementModel : public QObject { Q_OBJECT };
QTEST_MAIN(tst_SqlStatementModel)
#include "tst_SqlStatementModel.moc"
