// The system opener on Windows: the shell's "open" verb.
#include "BasicQtGui/Shell/ShellOpener.h"

#include <QWidget>

#include <windows.h>
#include <shellapi.h>

namespace {

class WindowsShellOpener : public ShellOpener
{
public:
    void open(QWidget* parent, const QString& target) override
    {
        // The top-level window's handle: asking a child widget for one would make it native.
        HWND window = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
        // The shell's result is not examined: nothing is reported either way.
        ShellExecuteW(window, L"open", reinterpret_cast<LPCWSTR>(target.utf16()), nullptr, nullptr, SW_SHOWNORMAL);
    }
};

} // namespace

ShellOpener& systemShellOpener()
{
    static WindowsShellOpener opener;
    return opener;
}
