#include "GuiLib/Widgets/FileDialogs.h"

namespace GuiLib {

namespace {

class SystemFileDialogs : public FileDialogs
{
public:
    QString openFile(const FileDialogRequest& request) override
    {
        return QFileDialog::getOpenFileName(request.parent, request.caption, request.start, request.filter, nullptr,
                                            request.options);
    }

    QString openFolder(const FileDialogRequest& request) override
    {
        return QFileDialog::getExistingDirectory(request.parent, request.caption, request.start, request.options);
    }

    QString saveFile(const FileDialogRequest& request) override
    {
        return QFileDialog::getSaveFileName(request.parent, request.caption, request.start, request.filter, nullptr,
                                            request.options);
    }
};

FileDialogs* g_installed = nullptr;

} // namespace

FileDialogs& FileDialogs::current()
{
    return g_installed ? *g_installed : systemFileDialogs();
}

FileDialogs* FileDialogs::install(FileDialogs* dialogs)
{
    FileDialogs* previous = g_installed;
    g_installed = dialogs;
    return previous;
}

FileDialogs& systemFileDialogs()
{
    static SystemFileDialogs dialogs;
    return dialogs;
}

} // namespace GuiLib
