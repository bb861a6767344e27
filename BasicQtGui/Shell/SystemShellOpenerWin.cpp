// The system opener on Windows: the shell's "open" verb.
#include "BasicQtGui/Shell/ShellOpener.h"

#include <QWidget>

#include <windows.h>
#include <shellapi.h>

namespace {

class WindowsShellOpener : public ShellOpener
{
public:
    bool open(QWidget* parent, const QString& target) override
    {
        // The top-level window's handle: asking a child widget for one would make it native.
        HWND window = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
        // Above 32 the shell started a program; at or below, it tells why not.
        const HINSTANCE result = ShellExecuteW(
            window, L"open", reinterpret_cast<LPCWSTR>(target.utf16()), nullptr, nullptr, SW_SHOWNORMAL);
        return reinterpret_cast<INT_PTR>(result) > 32;
    }
};

} // namespace

ShellOpener& systemShellOpener()
{
    static WindowsShellOpener opener;
    return opener;
}
