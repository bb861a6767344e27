#include <QtTest>
class tst_SqlStatementDialog : public QObject { Q_OBJECT };
QTEST_MAIN(tst_SqlStatementDialog)
#include "tst_SqlStatementDialog.moc"
