#include "GuiLib/PropertiesExplorer/Dispatch/FileEditors.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/Widgets/FileDialogs.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDir>
#include <QFileInfo>

namespace GuiLib {

namespace {

using QVCore::XMLValues;

// The name under which the chooser keeps its last path, without the "Editors/" of the key.
QString lastPathName(const EditorCall& call, const QString& genericContext)
{
    const QString context = call.contextName.isEmpty() ? genericContext : call.contextName;
    return context + QLatin1Char('_') + call.propertyTag + QStringLiteral("_Description_LastPath");
}

QString lastPathKey(const QString& name)
{
    return QStringLiteral("Editors/") + name;
}

// The default location of that name when it names an existing folder here. The shipped locations
// are Windows paths, which elsewhere would be read against the working folder: only absolute
// paths count.
QString defaultFolder(const QMap<QString, QString>& defaultLocations, const QString& name, bool trimmed)
{
    const QString location = trimmed ? defaultLocations.value(name).trimmed() : defaultLocations.value(name);
    if (location.isEmpty() || !QDir::isAbsolutePath(location) || !QFileInfo(location).isDir())
        return QString();
    return location;
}

// A folder of the host, when it exists: a dialog given a missing folder would offer its name as
// the file name.
QString existingFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// Where a chooser opens when nothing more particular is known: the given folder of the host when it
// exists, else the user's home.
QString fallbackFolder(const QString& folder)
{
    const QString existing = existingFolder(folder);
    return existing.isEmpty() ? QDir::toNativeSeparators(QDir::homePath()) : existing;
}

// An absolute path a dialog can open at: the path when it or its folder exists; empty otherwise.
QString openablePath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QString();
    const QFileInfo info(path);
    return info.exists() || info.dir().exists() ? path : QString();
}

// The current value's own folder when that exists: a file chooser opens beside the chosen file.
QString folderOfValue(const QString& value)
{
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return QString();
    const QFileInfo info(value);
    return info.isDir() ? value : existingFolder(info.absolutePath());
}

// The value's folder, else the path last chosen under the key, else the start folder. A secret's
// chooser opens on no file (the folder of one chosen last), so that every file opened is an answer.
QString openingPath(const EditorCall& call, const QString& key, const QString& startFolder)
{
    const QString valueFolder = folderOfValue(call.startingValue());
    if (!valueFolder.isEmpty())
        return valueFolder;
    const QString last = openablePath(IAppProxy::instance()->value(key, QString()).toString());
    if (last.isEmpty())
        return startFolder;
    return call.isSecret() && !QFileInfo(last).isDir() ? QFileInfo(last).absolutePath() : last;
}

// Whether two paths name one file or folder.
bool samePlace(const QString& one, const QString& other)
{
    return QDir::cleanPath(one) == QDir::cleanPath(other)
        || (QFileInfo::exists(one) && QFileInfo(one) == QFileInfo(other));
}

// A chooser's answer: none cancels; a path is kept as the start of the next chooser of the key and
// answered, but for a secret only when it is not where the chooser opened (what Choose untouched
// gives).
QString chosenAnswer(const EditorCall& call, const QString& key, const QString& chosen, const QString& opening)
{
    if (chosen.isEmpty())
        return call.cancel();
    rememberChosenPath(key, chosen);
    return call.acceptedAnswer(chosen, samePlace(chosen, opening) ? chosen : opening);
}

} // namespace

QString chooseFile(const EditorCall& call, const QMap<QString, QString>& defaultLocations)
{
    IAppProxy* host = IAppProxy::instance();
    host->beforeFileDialog();
    const QString keyFilter = QVCore::fileChooserFilter(call.editorKey);
    const QString filter = keyFilter.isEmpty() ? allFilesFilter() : keyFilter;

    const QString name = lastPathName(call, QStringLiteral("GenericFilePath"));
    QString startFolder = fallbackFolder(
        call.contextName == XMLValues::APPLICATION ? host->applicationsFolder() : host->documentsFolder());
    const QString location = defaultFolder(defaultLocations, name, true);
    if (!location.isEmpty())
        startFolder = location;

    const QString key = lastPathKey(name);
    const QString opening = openingPath(call, key, startFolder);
    QString chosen = getOpenFileName(call.parent, call.title, opening, filter);
    // A link (a shell link on Windows) stands for the file it points to.
    const QFileInfo chosenInfo(chosen);
    if (!chosen.isEmpty() && chosenInfo.isSymLink())
        chosen = chosenInfo.symLinkTarget();
    return chosenAnswer(call, key, chosen, opening);
}

QString chooseFolder(const EditorCall& call, const QMap<QString, QString>& defaultLocations)
{
    IAppProxy* host = IAppProxy::instance();
    host->beforeFileDialog();
    const QString name = lastPathName(call, QStringLiteral("GenericFolderPath"));
    QString startFolder = fallbackFolder(host->documentsFolder());
    const QString location = defaultFolder(defaultLocations, name, false);
    if (!location.isEmpty())
        startFolder = location;

    const QString key = lastPathKey(name);
    const QString opening = openingPath(call, key, startFolder);
    const QString chosen = getExistingDirectory(call.parent, call.title, opening, QFileDialog::ShowDirsOnly);
    return chosenAnswer(call, key, chosen, opening);
}

} // namespace GuiLib
