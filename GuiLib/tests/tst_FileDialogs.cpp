// Qt's file and folder choosers, used while no chooser is installed: each shows a QFileDialog with
// the caption, start folder and filter it was given and answers what the user chose (driven by the
// bench's dialog driver), or nothing when cancelled.
#include "GuiLib/Widgets/FileDialogs.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using GuiTest::ModalDialogDriver;

class tst_FileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void systemChoosers_data();
    void systemChoosers();
};

void tst_FileDialogs::systemChoosers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("chosen"); // below the temporary folder; empty: the user cancels
    QTest::newRow("open file") << "openFile" << "fields.jdf";
    QTest::newRow("open file, cancelled") << "openFile" << "";
    QTest::newRow("folder") << "openFolder" << "jobs";
    QTest::newRow("save file") << "saveFile" << "report.pdf";
    QTest::newRow("save file, cancelled") << "saveFile" << "";
}

void tst_FileDialogs::systemChoosers()
{
    QFETCH(QString, kind);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("jobs")));
    QFile existing(folder.filePath(QStringLiteral("fields.jdf")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QVERIFY(!GuiLib::FileChooser::install(nullptr));
    const QString caption = QStringLiteral("Choose metadata backing file");
    const QString filter = kind == QLatin1String("openFolder") ? QString() : QStringLiteral("Metadata files (*.jdf)");
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog;

    ModalDialogDriver driver;
    QString shownCaption;
    QString shownStart;
    QStringList shownFilters;
    driver.onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        shownCaption = dialog->windowTitle();
        shownFilters = dialog->nameFilters();
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        shownStart = dialog->directory().absolutePath();
        // What a user types into the name field.
        auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        nameField->setText(folder.filePath(chosen));
        static_cast<QDialog*>(dialog)->accept();
    });

    QString result;
    if (kind == QLatin1String("openFile"))
        result = GuiLib::getOpenFileName(nullptr, caption, folder.path(), filter, options);
    else if (kind == QLatin1String("openFolder"))
        result = GuiLib::getExistingDirectory(nullptr, caption, folder.path(), options);
    else
        result = GuiLib::getSaveFileName(nullptr, caption, folder.path(), filter, options);
    GUITEST_VERIFY_DRIVER(driver);

    QCOMPARE(shownCaption, caption);
    if (!chosen.isEmpty())
        QCOMPARE(shownStart, QDir(folder.path()).absolutePath());
    if (!filter.isEmpty())
        QCOMPARE(shownFilters, QStringList{filter});
    QCOMPARE(QDir::cleanPath(result), chosen.isEmpty() ? QString() : QDir::cleanPath(folder.filePath(chosen)));
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"
