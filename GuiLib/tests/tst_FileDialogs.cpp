// Qt's file and folder choosers, used while no chooser is installed: each shows a QFileDialog with
// the caption, start folder and filter it was given and answers what the user chose (driven by the
// bench's dialog driver), or nothing when cancelled. While choosing is untraced (a secret's chooser)
// they leave no trace of the folders they showed: not in Qt's settings file, not for the next
// dialog, not as a remembered path.
#include "GuiLib/Widgets/FileDialogs.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using GuiTest::ModalDialogDriver;

class tst_FileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void systemChoosers_data();
    void systemChoosers();
    void untracedChoosingLeavesNoPlace_data();
    void untracedChoosingLeavesNoPlace();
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

void tst_FileDialogs::untracedChoosingLeavesNoPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("chosenBefore"); // a traced chooser ran before
    for (const char* kind : {"openFile", "openFolder", "saveFile"}) {
        QTest::addRow("%s, after another", kind) << kind << true;
        QTest::addRow("%s, the first", kind) << kind << false;
    }
}

// A chooser opened on a place, untraced or not, where the user picks that place's file or folder.
void tst_FileDialogs::untracedChoosingLeavesNoPlace()
{
    QFETCH(QString, kind);
    QFETCH(bool, chosenBefore);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString plain = folder.filePath(QStringLiteral("plain"));
    const QString secret = folder.filePath(QStringLiteral("hunter2"));
    for (const QString& place : {plain, secret}) {
        QVERIFY(QDir().mkpath(place + QStringLiteral("/jobs")));
        QFile file(place + QStringLiteral("/fields.jdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(!GuiLib::FileChooser::install(nullptr));
    GuiTest::FakeAppProxy host;
    QSettings qtSettings(QSettings::UserScope, QStringLiteral("QtProject"));
    qtSettings.remove(QStringLiteral("FileDialog"));
    qtSettings.sync();

    QString opened;
    bool native = true;
    // Picks the file or folder of the place the dialog opens at; or only looks where that is.
    const auto choose = [&](const QString& start, bool untraced, bool pick = true) {
        std::optional<GuiLib::UntracedChoosing> untracing;
        if (untraced)
            untracing.emplace();
        ModalDialogDriver driver;
        driver.onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            opened = dialog->directory().absolutePath();
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            if (!pick) {
                dialog->reject();
                return;
            }
            // A save dialog asks before it replaces a file: a new name.
            const QString name = kind == QLatin1String("openFolder") ? QStringLiteral("jobs")
                : kind == QLatin1String("saveFile")                  ? QStringLiteral("report.pdf")
                                                                     : QStringLiteral("fields.jdf");
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(opened + QLatin1Char('/') + name);
            static_cast<QDialog*>(dialog)->accept();
        });
        QString chosen;
        if (kind == QLatin1String("openFile"))
            chosen = GuiLib::getOpenFileName(nullptr, QString(), start);
        else if (kind == QLatin1String("openFolder"))
            chosen = GuiLib::getExistingDirectory(nullptr, QString(), start);
        else
            chosen = GuiLib::getSaveFileName(nullptr, QString(), start);
        [&] { GUITEST_VERIFY_DRIVER(driver); }();
        GuiLib::rememberChosenPath(QStringLiteral("Editors/Chosen_LastPath"), chosen);
        return chosen;
    };

    if (chosenBefore)
        QVERIFY(!choose(plain, false).isEmpty());
    qtSettings.sync();
    const QStringList keptBefore = qtSettings.allKeys();
    const QVariant historyBefore = qtSettings.value(QStringLiteral("FileDialog/history"));
    const QVariant lastBefore = qtSettings.value(QStringLiteral("FileDialog/lastVisited"));
    const QVariant rememberedBefore = host.settings().value(QStringLiteral("Editors/Chosen_LastPath"));

    QVERIFY(choose(secret, true).startsWith(secret));
    // Qt's own dialog: a platform's dialog keeps its own lists of recent places.
    QVERIFY(!native);
    qtSettings.sync();
    QCOMPARE(qtSettings.value(QStringLiteral("FileDialog/history")), historyBefore);
    QCOMPARE(qtSettings.value(QStringLiteral("FileDialog/lastVisited")), lastBefore);
    for (const QString& key : qtSettings.allKeys()) {
        QVERIFY2(keptBefore.contains(key) || key.startsWith(QLatin1String("FileDialog/")), qPrintable(key));
        QVERIFY2(!qtSettings.value(key).toString().contains(QLatin1String("hunter2")), qPrintable(key));
    }
    QCOMPARE(host.settings().value(QStringLiteral("Editors/Chosen_LastPath")), rememberedBefore);
    QFile file(qtSettings.fileName());
    QVERIFY(!file.open(QIODevice::ReadOnly) || !file.readAll().contains("hunter2"));

    // The next dialog without a start folder opens where the last traced one was, not in the secret.
    choose(QString(), false, false);
    QVERIFY2(!opened.contains(QLatin1String("hunter2")), qPrintable(opened));
    if (chosenBefore)
        QCOMPARE(opened, plain);
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"
