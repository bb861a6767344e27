#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

namespace GuiLib {

struct EditorCall;

// The editor key "external": the value is the path of a file (a property set) that an outside
// application edits. The owner's definition attributes name the application ("ExternalApplication")
// and the argument templates ("ExternalArgForEdit" when the value names an existing file,
// "ExternalArgForNew" otherwise), which are only searched for "%1" (the working copy's path comes
// first) and "%2" (the language code and the system locale's country come next).
//
// The application is started directly with QProcess (a program and its arguments, never a shell).
// A name that does not exist is looked for inside the applications folder only: a relative name
// below it, an absolute one by its file name in it and its sub-folders, entering no linked folder.
// The application works on a copy: a fresh name in the private temporary folder
// ("tempPropertySet"), or a numbered sub-folder of the host's property-set folder when it has one.
// A secret (EditorCall::startingValue) is neither copied nor named: the application starts on a new
// set. The working copy's path is the new value when the application ends with code 0. A failed
// edit changes nothing, as Cancel: the current value stays and the cancelled flag is set, so the
// field keeps its editor too. No application named (no owner, or no "ExternalApplication"), failing
// to find it, to make its working copy, to start it or to wait for it warns (the last one stops
// it); only an application that ends with another code fails silently. Blocks the main thread while the application
// runs. Messages are translated in the dispatch's context.
class ExternalPropertyEditor
{
    Q_DECLARE_TR_FUNCTIONS(GuiLib::TorvexEditorManager)

public:
    static QString edit(const EditorCall& call);

    // How long the application may take to start and then to finish (30000 and 60000 ms unless
    // set; tests shorten them).
    static void setTimeouts(int startMs, int finishMs);

private:
    static QString locateApplication(const QString& application);
    // Empty when no working place can be made.
    static QString makeWorkingPath(const QString& currentValue);
    static QStringList arguments(const QString& argumentTemplate, const QString& workingPath);
    static void warn(QWidget* parent, const QString& text);
};

} // namespace GuiLib
