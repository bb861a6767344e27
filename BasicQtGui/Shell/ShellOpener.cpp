/*
 * Keeps the replacement opener in one unowned pointer, so whoever installs it must keep it alive
 * meanwhile.
 */
#include "BasicQtGui/Shell/ShellOpener.h"

namespace {

ShellOpener* g_installed = nullptr;

} // namespace

ShellOpener& ShellOpener::current()
{
    return g_installed ? *g_installed : systemShellOpener();
}

ShellOpener* ShellOpener::install(ShellOpener* opener)
{
    ShellOpener* previous = g_installed;
    g_installed = opener;
    return previous;
}
