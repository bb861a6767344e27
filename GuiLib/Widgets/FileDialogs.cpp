#include "GuiLib/Widgets/FileDialogs.h"

#include "GuiLib/Host/IAppProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QUrl>

namespace GuiLib {

namespace {

int& untracedDepth()
{
    static int depth = 0;
    return depth;
}

// Qt's own file dialog keeps the folders it visited (its history and last folder) in its settings
// file when it closes, and the last folder in memory for the next dialog. While one of these lives
// around an untraced dialog, it puts both back as they were.
class QtDialogPlacesKept
{
public:
    QtDialogPlacesKept()
        : m_active(UntracedChoosing::active())
    {
        if (!m_active)
            return;
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        m_history = settings.value(kHistory);
        m_lastVisited = settings.value(kLastVisited);
    }

    ~QtDialogPlacesKept()
    {
        if (!m_active)
            return;
        QStringList history;
        for (const QString& url : m_history.toStringList())
            history << QUrl(url).toLocalFile();
        // A dialog that is never shown takes back the last folder in memory (every dialog sets it
        // to the folder it shows) and writes its settings as it goes; the home folder stands for none.
        {
            QFileDialog restorer;
            restorer.setOption(QFileDialog::DontUseNativeDialog);
            const QUrl last(m_lastVisited.toString());
            restorer.setDirectoryUrl(last.isValid() && !last.isEmpty() ? last : QUrl::fromLocalFile(QDir::homePath()));
            restorer.setHistory(history);
        }
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        restore(settings, kHistory, m_history);
        restore(settings, kLastVisited, m_lastVisited);
    }

    QFileDialog::Options options(QFileDialog::Options given) const
    {
        return m_active ? given | QFileDialog::DontUseNativeDialog : given;
    }

private:
    static void restore(QSettings& settings, const QString& key, const QVariant& value)
    {
        if (value.isValid())
            settings.setValue(key, value);
        else
            settings.remove(key);
    }

    inline static const QString kHistory = QStringLiteral("FileDialog/history");
    inline static const QString kLastVisited = QStringLiteral("FileDialog/lastVisited");

    const bool m_active;
    QVariant m_history;
    QVariant m_lastVisited;
};

class QtFileChooser final : public FileChooser
{
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
        QFileDialog::Options options) override
    {
        const QtDialogPlacesKept kept;
        return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, kept.options(options));
    }
    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter, QFileDialog::Options options) override
    {
        const QtDialogPlacesKept kept;
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter, nullptr, kept.options(options));
    }
    QString existingFolder(
        QWidget* parent, const QString& caption, const QString& folder, QFileDialog::Options options) override
    {
        const QtDialogPlacesKept kept;
        return QFileDialog::getExistingDirectory(parent, caption, folder, kept.options(options));
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter,
        QFileDialog::Options options) override
    {
        const QtDialogPlacesKept kept;
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr, kept.options(options));
    }
};

QtFileChooser& qtChooser()
{
    static QtFileChooser chooser;
    return chooser;
}

FileChooser*& installed()
{
    static FileChooser* chooser = nullptr;
    return chooser;
}

} // namespace

FileChooser& FileChooser::current()
{
    FileChooser* chooser = installed();
    return chooser ? *chooser : qtChooser();
}

FileChooser* FileChooser::install(FileChooser* chooser)
{
    FileChooser* previous = installed();
    installed() = chooser;
    return previous;
}

UntracedChoosing::UntracedChoosing()
{
    ++untracedDepth();
}

UntracedChoosing::~UntracedChoosing()
{
    --untracedDepth();
}

bool UntracedChoosing::active()
{
    return untracedDepth() > 0;
}

void rememberChosenPath(const QString& key, const QString& path)
{
    if (!UntracedChoosing::active())
        IAppProxy::instance()->setValue(key, path);
}

QString allFilesPattern()
{
    return QStringLiteral("*");
}

QString allFilesFilter()
{
    return QCoreApplication::translate("GuiLib::FileChooser", "All files") + QStringLiteral(" (") + allFilesPattern()
        + QLatin1Char(')');
}

QString getOpenFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    return FileChooser::current().openFileName(parent, caption, folder, filter, options);
}

QStringList getOpenFileNames(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options)
{
    return FileChooser::current().openFileNames(parent, caption, folder, filter, options);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder, QFileDialog::Options options)
{
    return FileChooser::current().existingFolder(parent, caption, folder, options);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter,
    QFileDialog::Options options)
{
    return FileChooser::current().saveFileName(parent, caption, proposed, filter, options);
}

} // namespace GuiLib
