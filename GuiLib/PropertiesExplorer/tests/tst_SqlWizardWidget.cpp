#include <QtTest>
class tst_SqlWizardWidget : public QObject { Q_OBJECT };
QTEST_MAIN(tst_SqlWizardWidget)
#include "tst_SqlWizardWidget.moc"
