// A test bundle whose folder holds two test classes of one name, as two QTEST_MAIN in two files
// register them: the bundle must refuse to run either.
#include "cmake/TestBundle.h"

#include <cstdio>

namespace
{
int firstClass(int, char*[])
{
    std::puts("a test class ran");
    return 0;
}

int secondClass(int, char*[])
{
    std::puts("a test class ran");
    return 0;
}

const TorvexTestBundle::Registration first("tst_Clash", &firstClass);
const TorvexTestBundle::Registration second("tst_Clash", &secondClass);
} // namespace
