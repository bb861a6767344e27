// The main() of a test bundle (TestBundle.h): runs the one test class its first argument names.
#include "cmake/TestBundle.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
std::map<std::string, TorvexTestBundle::Entry>& entries()
{
    static std::map<std::string, TorvexTestBundle::Entry> all;
    return all;
}

// Names registered twice: two test classes of one name in different files of a folder, of which
// only one could ever run.
std::vector<std::string>& duplicates()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

TorvexTestBundle::Registration::Registration(const char* name, Entry entry)
{
    if (!entries().emplace(name, entry).second)
        duplicates().push_back(name);
}

int main(int argc, char* argv[])
{
    // The whole bundle refuses to run, so that every test of the folder fails and names the clash.
    if (!duplicates().empty()) {
        for (const std::string& name : duplicates())
            std::fprintf(stderr, "%s: two test classes are named %s; rename one\n", argv[0], name.c_str());
        return 3;
    }
    const auto found = argc > 1 ? entries().find(argv[1]) : entries().end();
    if (found == entries().end()) {
        std::fprintf(stderr, "usage: %s <test class> [Qt Test options]\ntest classes:\n", argv[0]);
        for (const auto& entry : entries())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The test runs as the program of its own name would (beside the bundle), so what Qt Test and
    // the application object take from argv[0] names the test class, not the bundle.
    std::string self = argv[0];
    const std::string::size_type slash = self.find_last_of("/\\");
    self = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + argv[1];
    std::vector<char*> arguments(argv + 1, argv + argc);
    arguments.front() = self.data();
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
