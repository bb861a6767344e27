// The system opener where there is no Windows shell: the desktop's default program, through Qt.
#include "BasicQtGui/Shell/ShellOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

class DesktopServicesOpener : public ShellOpener
{
public:
    bool open(QWidget*, const QString& target) override
    {
        // Paths come absolute; anything else is a link's text.
        return QDesktopServices::openUrl(QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target) : QUrl(target));
    }
};

} // namespace

ShellOpener& systemShellOpener()
{
    static DesktopServicesOpener opener;
    return opener;
}
