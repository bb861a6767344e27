#pragma once

// What the remote-folder browser's tests share: one folder tree served by the loopback FTP server
// (user "u" logs on to /home/u, user "r" to the root) and by the loopback SFTP server (user "u",
// whose log-on folder is that same /home/u), the settings map that points the browser at either,
// and finding the dialog's parts. A folder of more names than a server that cuts its listings
// lists (kCut, addCutFolder), for such a server (startFtp with "--cap").

#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"

#include "NetworkLib/Library/GNFactory.h"
#include "NetworkLib/TestSupport/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

namespace BrowseTesting {

inline const QString kPassword = QStringLiteral("s3cret-pw");

// The folders below the served root; "café" is UTF-8 on disk, so its stored name is those bytes one
// character per byte ("cafÃ©").
inline QStringList servedFolders()
{
    return {QStringLiteral("pub/x"),           QStringLiteral("pub/y"),         QStringLiteral("home/u/a/b"),
            QStringLiteral("home/u/a/c"),      QStringLiteral("home/u/d/e"),    QStringLiteral("home/u/<i>tag/z"),
            QStringLiteral("home/u/café"), QStringLiteral("home/u/empty")};
}

// How many names of a folder a capped server lists (ftp_server.py's "--cap", as pure-ftpd's "-L").
inline constexpr int kCut = 10;

// The files of the log-on folder's "big" a capped server lists: the first kCut of its twelve.
inline QStringList cutFolderFilesListed()
{
    QStringList files;
    for (int i = 0; i < kCut; ++i)
        files << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
    return files;
}

// The line under the lists for a folder (as the log shows it) that a capped server cut.
inline QString cutNoteFor(const QString& folder)
{
    return QStringLiteral("The server listed only part of %1, saying \"Output truncated to %2 matches\": what it "
                          "did not list is not shown.")
        .arg(folder)
        .arg(kCut);
}

inline QLabel* cutNote(const QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("listingCutNote"));
}

// The stored form of a name the server sends as UTF-8.
inline QString storedName(const QString& shown)
{
    return QString::fromLatin1(shown.toUtf8());
}

class Servers
{
public:
    // Builds the tree; false when it cannot.
    bool build()
    {
        QDir root(m_dir.path());
        for (const QString& folder : servedFolders()) {
            if (!root.mkpath(QStringLiteral("root/") + folder))
                return false;
        }
        return writeFile(QStringLiteral("root/pub/readme.txt"), 2048)
            && writeFile(QStringLiteral("root/home/u/a/notes.txt"), 100);
    }

    // One more file of `bytes` bytes in a served folder ("home/u/a/name"); false when it cannot.
    bool addServedFile(const QString& path, int bytes)
    {
        return writeFile(QStringLiteral("root/") + path, bytes);
    }

    // The log-on folder's "big": twelve files f00 to f11 and, after them, the folder zz; a capped
    // server lists its first kCut files only.
    bool addCutFolder()
    {
        bool made = QDir(m_dir.path()).mkpath(QStringLiteral("root/home/u/big/zz"));
        for (int i = 0; made && i < 12; ++i)
            made = writeFile(QStringLiteral("root/home/u/big/f%1").arg(i, 2, 10, QLatin1Char('0')), 10);
        return made;
    }

    // Links in the log-on folder of "u": "to-a" leads to the folder a, "to-notes" to a/notes.txt; and
    // `many` links to a in its folder "many".
    bool addLinks(int many)
    {
        const QString home = m_dir.filePath(QStringLiteral("root/home/u/"));
        bool made = QFile::link(QStringLiteral("a"), home + QStringLiteral("to-a")) &&
                    QFile::link(QStringLiteral("a/notes.txt"), home + QStringLiteral("to-notes")) &&
                    QDir(home).mkpath(QStringLiteral("many"));
        for (int i = 0; made && i < many; ++i)
            made = QFile::link(QStringLiteral("../a"), home + QStringLiteral("many/link%1").arg(i));
        return made;
    }

    // The FTP server's further arguments (ftp_server.py), such as "--delay".
    bool startFtp(const QStringList& more = {})
    {
        const QString root = m_dir.filePath(QStringLiteral("root"));
        return m_ftp.start(QStringLiteral(FTP_SERVER_SCRIPT),
                           QStringList{QStringLiteral("--user"), QStringLiteral("u:%1:%2:/home/u").arg(kPassword, root),
                                       QStringLiteral("--user"), QStringLiteral("r:%1:%2").arg(kPassword, root),
                                       QStringLiteral("--command-log"), commandLog()} +
                               more);
    }

    // Every command the FTP server received, one a line.
    QString commandLog() const { return m_dir.filePath(QStringLiteral("ftp-commands.log")); }

    bool startSftp()
    {
        return m_sftp.start(QStringLiteral(SFTP_SERVER_SCRIPT),
                            {QStringLiteral("--root"), m_dir.filePath(QStringLiteral("root/home/u")),
                             QStringLiteral("--user"), QStringLiteral("u:") + kPassword});
    }

    // The browser's map for the kind ("FTP" or "SFTP") and user; the password is always right.
    FtpSettingsMap settings(const QString& kind, const QString& user, const QString& storedPath) const
    {
        const int port = kind == QLatin1String("SFTP") ? m_sftp.port() : m_ftp.port();
        return {{QStringLiteral("FTPServerType"), kind},
                {QStringLiteral("FTPServer"), QStringLiteral("127.0.0.1")},
                {QStringLiteral("FTPPort"), QString::number(port)},
                {QStringLiteral("FTPLogin"), user},
                {QStringLiteral("FTPPassword"), kPassword},
                {QStringLiteral("FTPPassive"), QStringLiteral("Yes")},
                {QStringLiteral("FTPRemotePath"), storedPath}};
    }

    NetworkTest::LoopbackServer& sftp() { return m_sftp; }

private:
    bool writeFile(const QString& path, int bytes)
    {
        QFile file(m_dir.filePath(path));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
    }

    QTemporaryDir m_dir;
    NetworkTest::LoopbackServer m_ftp;
    NetworkTest::LoopbackServer m_sftp;
};

// The network library's factory for tests: FTP connections as `make` builds them (none when it
// answers null); no other product. Install it after a start of the library of the test's own.
class ConnectionFactory : public GNFactory
{
public:
    explicit ConnectionFactory(std::function<GNFtpConnectionImp*()> make) : m_make(std::move(make)) {}

    GNFtpConnectionImp* createFtp() override { return m_make(); }
    GNSendEmailImp* createSendEmail() override { return nullptr; }
    GNHTTPImp* createHttp() override { return nullptr; }
    GNNetworkConfigurationImp* createNetworkConfig() override { return nullptr; }

private:
    std::function<GNFtpConnectionImp*()> m_make;
};

// The column "kind" with a row for each server: "FTP" and "SFTP".
inline void addKindRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FTP") << QStringLiteral("FTP");
    QTest::newRow("SFTP") << QStringLiteral("SFTP");
}

inline QPushButton* button(const QWidget* dialog, const QString& text)
{
    for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

inline QListWidget* folderList(const QWidget* dialog)
{
    return dialog->findChild<QListWidget*>();
}

inline QTreeWidget* fileList(const QWidget* dialog)
{
    return dialog->findChild<QTreeWidget*>();
}

inline QString logText(const QWidget* dialog)
{
    return dialog->findChild<QTextEdit*>()->toPlainText();
}

// The shown texts of the folder list, in order.
inline QStringList folderTexts(const QWidget* dialog)
{
    QStringList texts;
    for (int row = 0; row < folderList(dialog)->count(); ++row)
        texts << folderList(dialog)->item(row)->text();
    return texts;
}

// The names of the file list, in order.
inline QStringList fileTexts(const QWidget* dialog)
{
    QStringList texts;
    for (int row = 0; row < fileList(dialog)->topLevelItemCount(); ++row)
        texts << fileList(dialog)->topLevelItem(row)->text(0);
    return texts;
}

inline QString selectedFolder(const QWidget* dialog)
{
    const QList<QListWidgetItem*> selected = folderList(dialog)->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Waits until the running command is answered (Connect is enabled again); false after 30 s.
inline bool settled(const QWidget* dialog)
{
    return QTest::qWaitFor([dialog] { return button(dialog, QStringLiteral("Connect"))->isEnabled(); }, 30000);
}

// Double-clicks the folder shown as `text` and waits for its listing; false when it is not there.
inline bool enter(QWidget* dialog, const QString& text)
{
    const QList<QListWidgetItem*> found = folderList(dialog)->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    emit folderList(dialog)->itemDoubleClicked(found.first());
    return settled(dialog);
}

// Selects the folder shown as `text`; false when it is not there.
inline bool select(QWidget* dialog, const QString& text)
{
    const QList<QListWidgetItem*> found = folderList(dialog)->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    folderList(dialog)->setCurrentItem(found.first());
    return true;
}

} // namespace BrowseTesting
