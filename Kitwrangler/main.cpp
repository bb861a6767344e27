// Kitwrangler, the pack installer (see KitwranglerApplication for what it does).
#include "Kitwrangler/Startup/KitwranglerApplication.h"

int main(int argc, char** argv)
{
    return Korvane::RunKitwrangler(argc, argv);
}
