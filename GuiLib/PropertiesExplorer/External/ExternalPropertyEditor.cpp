#include "GuiLib/PropertiesExplorer/External/ExternalPropertyEditor.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "XmlVocabulary/XMLKey.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>

namespace GuiLib {

namespace {

using QVCore::XMLKey;

struct Timeouts
{
    int startMs = 30000;
    int finishMs = 60000;
};

Timeouts& timeouts()
{
    static Timeouts values;
    return values;
}

// The first free number of the property-set folder: from the number of the last sub-folder
// listed (at least 1) up to the first that does not exist.
QString nextNumberedFolder(const QString& root)
{
    const QStringList listed = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    int number = listed.isEmpty() ? 1 : qMax(1, listed.last().toInt());
    while (QFileInfo::exists(root + QLatin1Char('/') + QString::number(number)))
        ++number;
    return root + QLatin1Char('/') + QString::number(number);
}

} // namespace

void ExternalPropertyEditor::setTimeouts(int startMs, int finishMs)
{
    timeouts() = Timeouts{startMs, finishMs};
}

QString ExternalPropertyEditor::edit(const EditorCall& call)
{
    const QString application = call.ownerAttribute(XMLKey::EXTERNALAPPLICATION);
    if (application.isEmpty()) {
        // The definition names no program (TorvexClient's owners never do): the button says so.
        warn(call.parent, tr("No application is named to edit \"%1\", so none was started.").arg(call.propertyName));
        return call.cancel();
    }

    const QString program = locateApplication(application);
    if (program.isEmpty()) {
        warn(call.parent, tr("Can not find application '%1'").arg(QFileInfo(application).fileName()));
        return call.cancel();
    }

    // A secret is no file to hand to the application, nor a name.
    const QString start = call.startingValue();
    QString workingPath = makeWorkingPath(start);
    const QFileInfo current(start);
    const bool editsFile = current.isFile();
    if (editsFile && !workingPath.isEmpty() && !current.suffix().isEmpty())
        workingPath += QLatin1Char('.') + current.suffix();
    // Without its working copy the application would start on nothing, and its success would
    // replace the value by the path of a file that does not exist.
    if (workingPath.isEmpty()
        || (editsFile && !QVCore::BaseFileHandler::GetInstance()->copyFile(start, workingPath, 0))) {
        warn(call.parent, tr("Can not make a working copy for '%1'").arg(QFileInfo(program).fileName()));
        return call.cancel();
    }
    const QString argumentTemplate =
        call.ownerAttribute(editsFile ? XMLKey::EXTERNALARGFOREDIT : XMLKey::EXTERNALARGFORNEW);

    const QString programPath = QFileInfo(program).absoluteFilePath();
    QProcess process;
    process.start(programPath, arguments(argumentTemplate, workingPath));
    if (!process.waitForStarted(timeouts().startMs)) {
        warn(call.parent, tr("Failed to start '%1'").arg(programPath));
        return call.cancel();
    }
    if (!process.waitForFinished(timeouts().finishMs)) {
        warn(call.parent, tr("%1 exceeded timeout and will be aborted").arg(QFileInfo(program).baseName()));
        process.kill();
        process.waitForFinished();
        return call.cancel();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return call.cancel();
    return QFileInfo(workingPath).absoluteFilePath();
}

QString ExternalPropertyEditor::locateApplication(const QString& application)
{
    const QFileInfo named(application);
    if (named.isAbsolute() && named.exists())
        return application;
    const QString folder = IAppProxy::instance()->applicationsFolder();
    if (folder.isEmpty())
        return QString();
    if (named.isRelative()) {
        // Never against the working folder, and never out of the applications folder.
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + application);
        const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
        return path.startsWith(root) ? path : QString();
    }
    if (named.fileName().isEmpty())
        return QString();
    return QVCore::BaseFileHandler::GetInstance()->findFile(folder, named.fileName(), -1, 0);
}

QString ExternalPropertyEditor::makeWorkingPath(const QString& currentValue)
{
    const QString root = IAppProxy::instance()->propertySetsFolder();
    if (root.isEmpty())
        return QVCore::BaseFileHandler::GetInstance()->makeTempFileName(QStringLiteral("tempPropertySet"), QString());
    const QString folder = nextNumberedFolder(root);
    if (!QDir().mkpath(folder))
        return QString();
    const QString baseName = QFileInfo(currentValue).baseName();
    return folder + QLatin1Char('/') + (baseName.isEmpty() ? QStringLiteral("PropertySet") : baseName);
}

QStringList ExternalPropertyEditor::arguments(const QString& argumentTemplate, const QString& workingPath)
{
    // The order is fixed, whatever the order of the markers in the template.
    QStringList list;
    if (argumentTemplate.contains(QStringLiteral("%1")))
        list << workingPath;
    if (argumentTemplate.contains(QStringLiteral("%2")))
        list << IAppProxy::instance()->languageCode() + QLocale::system().name().right(2);
    return list;
}

void ExternalPropertyEditor::warn(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, tr("External editor"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace GuiLib
