/*
 * Stands in for file dialogs in tests: the four overrides pass their question to next(), which
 * logs it and takes the oldest queued answer. Answers therefore have to be queued in the order the
 * questions will come, before the code under test asks. Apart from the chooser,
 * sampleFilesListed() finds out what Qt's own dialog lists under a filter, so that a recorded
 * filter can be tried on real files.
 */
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace GuiTest {

ScriptedFileChooser::ScriptedFileChooser()
    : m_previous(GuiLib::FileChooser::install(this))
{
}

// Nested choosers must go in the reverse order of their making, or the later one would put back a
// pointer to a chooser already destroyed.
ScriptedFileChooser::~ScriptedFileChooser()
{
    GuiLib::FileChooser::install(m_previous);
}

QStringList ScriptedFileChooser::next(
    Kind kind, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    m_questions.append({ kind, caption, folder, filter, options });
    const QStringList answer = m_answers.isEmpty() ? QStringList() : m_answers.takeFirst();
    // The marker counts only as the sole entry of an answer. For a save dialog `folder` holds the
    // proposed name, so that is what comes back.
    return answer == QStringList{kWhereOpened} ? QStringList{folder} : answer;
}

QString ScriptedFileChooser::openFileName(
    QWidget*, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    // value(0) turns the empty list of a cancel into a null string, where first() would need an
    // entry.
    return next(Kind::OpenFile, caption, folder, filter, options).value(0);
}

QStringList ScriptedFileChooser::openFileNames(
    QWidget*, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    return next(Kind::OpenFiles, caption, folder, filter, options);
}

QString ScriptedFileChooser::existingFolder(
    QWidget*, const QString& caption, const QString& folder, QFileDialog::Options options)
{
    return next(Kind::Folder, caption, folder, QString(), options).value(0);
}

QString ScriptedFileChooser::saveFileName(
    QWidget*, const QString& caption, const QString& proposed, const QString& filter, QFileDialog::Options options)
{
    return next(Kind::SaveFile, caption, proposed, filter, options).value(0);
}

QStringList sampleFileNames()
{
    return {QStringLiteral("LIESMICH"), QStringLiteral("job.tar.gz"), QStringLiteral("notes.txt")};
}

QStringList sampleFilesListed(const QString& filter)
{
    QTemporaryDir folder;
    for (const QString& name : sampleFileNames()) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {QStringLiteral("<%1 could not be made>").arg(file.fileName())};
    }
    QFileDialog dialog(nullptr, QString(), folder.path(), filter);
    // Set before the children are looked up: a native dialog has no Qt model or list view to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!files || !list)
        return {QStringLiteral("<no file list in Qt's file dialog>")};
    // The folders are read on a thread of the model's (the folder's parents too); their names come
    // in queued, each folder's before the word that it is read.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    // Both sides are compared in canonical form, as the temporary folder may be reached through a
    // symbolic link.
    const QString path = QFileInfo(folder.path()).canonicalFilePath();
    const bool read = QTest::qWaitFor([&] {
        for (const QList<QVariant>& signal : loaded) {
            if (QFileInfo(signal.value(0).toString()).canonicalFilePath() == path)
                return true;
        }
        return false;
    });
    if (!read)
        return {QStringLiteral("<the folder was not read>")};
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < files->rowCount(root); ++row) {
        const QModelIndex entry = files->index(row, 0, root);
        // A name the filter leaves out is hidden, or shown disabled where the dialog does so.
        if (files->isDir(entry) || list->isRowHidden(row) || !(files->flags(entry) & Qt::ItemIsEnabled))
            continue;
        names.append(files->fileName(entry));
    }
    // The model keeps an order of its own; sorting makes the result comparable with
    // sampleFileNames().
    names.sort();
    return names;
}

} // namespace GuiTest
