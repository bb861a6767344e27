#include "JobsPaneTestSupport.h"

#include "Mantlelib/Files/BaseFileHandler.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

namespace JobsPaneTest {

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

GuiTest::ModalDialogDriver::Action expectBox(const QString& title, const QString& text, int button)
{
    return [title, text, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(box->button(QMessageBox::StandardButton(button)));
        box->button(QMessageBox::StandardButton(button))->click();
    };
}

} // namespace JobsPaneTest
