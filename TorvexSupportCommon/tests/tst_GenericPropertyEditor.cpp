#include <QTest>
class tst_GenericPropertyEditor : public QObject { Q_OBJECT };
QTEST_MAIN(tst_GenericPropertyEditor)
#include "tst_GenericPropertyEditor.moc"
