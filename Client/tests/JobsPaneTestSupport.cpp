/*
 * Stands in for what surrounds the jobs pane: the shell that opens files, the engine's download
 * folders, an external editor that saves a file, and the user who answers message boxes. File
 * helpers report failure through an empty result or false instead of failing the test themselves,
 * so the caller has to check what they return.
 */
#include "JobsPaneTestSupport.h"

#include "Mantlelib/Files/BaseFileHandler.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <system_error>

namespace JobsPaneTest {

// install() hands back the opener that was active, which the destructor puts in place again.
// Nested recorders therefore have to end in reverse order of creation.
RecordingShellOpener::RecordingShellOpener()
    : m_previous(ShellOpener::install(this))
{
}

RecordingShellOpener::~RecordingShellOpener()
{
    ShellOpener::install(m_previous);
}

bool RecordingShellOpener::open(QWidget*, const QString& target)
{
    m_opened.append(target);
    return m_opens;
}

QString placeDownload(const QString& name, const QByteArray& content)
{
    QString folder;
    if (!QVCore::BaseFileHandler::GetInstance()->createTempFolder(folder, QStringLiteral("downloaded"), QString()))
        return QString();
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // A short write counts as a failure, so a returned path stands for content that was accepted
    // in full.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

QStringList downloadFolders()
{
    return QDir(QVCore::BaseFileHandler::GetInstance()->tempRoot())
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool saveOverAsAnEditorDoes(const QString& path, const QByteArray& content, bool keepTime)
{
    // Read before anything is replaced, because after the rename the path names the new file.
    const QDateTime time = QFileInfo(path).lastModified();
    const QString written = path + QStringLiteral(".saving");
    {
        QFile file(written);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        // Written out first: a later write would set the time again.
        if (!file.flush() || (keepTime && !file.setFileTime(time, QFileDevice::FileModificationTime)))
            return false;
    }
    // The block above has closed the file, since Windows can refuse to rename an open one. This
    // rename replaces an existing target, which QFile::rename() does not do, and the error_code
    // overload reports a failure without throwing.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(written.toStdU16String()), std::filesystem::path(path.toStdU16String()), error);
    return !error;
}

GuiTest::ModalDialogDriver::Action expectBox(const QString& title, const QString& text, int button)
{
    return [title, text, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // button() is null when the box lacks that button, so this is verified before the click.
        QVERIFY(box->button(QMessageBox::StandardButton(button)));
        box->button(QMessageBox::StandardButton(button))->click();
    };
}

} // namespace JobsPaneTest
