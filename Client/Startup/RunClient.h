#pragma once

namespace Client09 {

// TorvexClient from start to end; main() calls nothing else. Brings up, in this order, the core
// library, the foundation library, the product identity and branding with the support report and
// the About tool, the application object, one client per user (a later start hands its messages to
// the running client and ends), the interface language, the splash and the root object; shows the
// main window unless the first argument is "/m" or "-m" (any case); runs the event loop; and takes
// everything down again in the reverse order, on every return path. Returns the event loop's
// result, or 0 after an early end (a failed start, another client answered). Main thread.
int runClient(int argc, char** argv);

} // namespace Client09
