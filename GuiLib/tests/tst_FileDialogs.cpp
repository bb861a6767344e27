// The system's file and folder choosers: Qt's dialogs, asked what the request says, driven by the
// bench's dialog driver; and the seam that lets tests stand in for them.
#include "GuiLib/Widgets/FileDialogs.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using GuiLib::FileDialogRequest;
using GuiLib::FileDialogs;
using GuiTest::ModalDialogDriver;

class tst_FileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void systemChoosers_data();
    void systemChoosers();
    void installedChoosersStandIn();
};

void tst_FileDialogs::systemChoosers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("chosen"); // below the temporary folder; empty: the user cancels
    QTest::newRow("open file") << "openFile" << "fields.jdf";
    QTest::newRow("open file, cancelled") << "openFile" << "";
    QTest::newRow("open folder") << "openFolder" << "jobs";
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

    FileDialogRequest request;
    request.caption = QStringLiteral("Choose metadata backing file");
    request.start = folder.path();
    request.filter = kind == QLatin1String("openFolder") ? QString() : QStringLiteral("Metadata files (*.jdf)");
    request.options = QFileDialog::DontUseNativeDialog;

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
        result = GuiLib::systemFileDialogs().openFile(request);
    else if (kind == QLatin1String("openFolder"))
        result = GuiLib::systemFileDialogs().openFolder(request);
    else
        result = GuiLib::systemFileDialogs().saveFile(request);
    GUITEST_VERIFY_DRIVER(driver);

    QCOMPARE(shownCaption, request.caption);
    if (!chosen.isEmpty())
        QCOMPARE(shownStart, QDir(folder.path()).absolutePath());
    if (!request.filter.isEmpty())
        QCOMPARE(shownFilters, QStringList{request.filter});
    QCOMPARE(QDir::cleanPath(result), chosen.isEmpty() ? QString() : QDir::cleanPath(folder.filePath(chosen)));
}

void tst_FileDialogs::installedChoosersStandIn()
{
    class Answering : public FileDialogs
    {
    public:
        QString openFile(const FileDialogRequest& request) override { return request.start + "/file"; }
        QString openFolder(const FileDialogRequest& request) override { return request.start; }
        QString saveFile(const FileDialogRequest&) override { return QString(); }
    };

    FileDialogs* system = &GuiLib::systemFileDialogs();
    QCOMPARE(&FileDialogs::current(), system);
    Answering answering;
    QCOMPARE(FileDialogs::install(&answering), nullptr);
    FileDialogRequest request;
    request.start = QStringLiteral("/data");
    QCOMPARE(FileDialogs::current().openFile(request), QStringLiteral("/data/file"));
    QCOMPARE(FileDialogs::install(nullptr), &answering);
    QCOMPARE(&FileDialogs::current(), system);
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"
