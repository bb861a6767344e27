#include <QtTest>
class tst_DatabaseEditorScreenshots : public QObject { Q_OBJECT };
QTEST_MAIN(tst_DatabaseEditorScreenshots)
#include "tst_DatabaseEditorScreenshots.moc"
