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
} // namespace

TorvexTestBundle::Registration::Registration(const char* name, Entry entry)
{
    entries().emplace(name, entry);
}

int main(int argc, char* argv[])
{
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
