// The outside application of the external editor's tests. It appends its arguments, one per line,
// to the file named by EXTERNAL_EDITOR_PROBE_LOG, then behaves as EXTERNAL_EDITOR_PROBE_MODE says:
//   (unset)  exits with 0;
//   "fail"   exits with 1;
//   "hang"   waits 3 s, appends "still running", exits with 0.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const char* logPath = std::getenv("EXTERNAL_EDITOR_PROBE_LOG");
    const char* modeText = std::getenv("EXTERNAL_EDITOR_PROBE_MODE");
    const std::string mode = modeText ? modeText : "";
    if (logPath) {
        std::ofstream log(logPath, std::ios::app);
        for (int index = 1; index < argc; ++index)
            log << argv[index] << '\n';
    }
    if (mode == "fail")
        return 1;
    if (mode == "hang") {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        if (logPath)
            std::ofstream(logPath, std::ios::app) << "still running\n";
    }
    return 0;
}
