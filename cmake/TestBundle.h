// Included ahead of every source of a test bundle (torvex_add_qt_test in TorvexTest.cmake): one
// program per tests folder holds that folder's test classes, and CTest runs each class in a process
// of its own by naming it as the first argument. A test file's QTEST_MAIN, QTEST_GUILESS_MAIN or
// QTEST_APPLESS_MAIN then registers a named entry, with the same application object and set-up Qt's
// macro gives a program of its own, instead of defining main(). The file itself stays unchanged.
#pragma once

#include <QTest>

#ifndef QTEST_MAIN_WRAPPER
#error "Qt Test no longer builds its main() through QTEST_MAIN_WRAPPER; update TestBundle.h"
#endif

namespace TorvexTestBundle
{
using Entry = int (*)(int argc, char* argv[]);

// Registers a test class's entry under its class name, at static initialisation.
struct Registration
{
    Registration(const char* name, Entry entry);
};
} // namespace TorvexTestBundle

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                \
    static int torvexTestMain_##TestObject(int argc, char* argv[])                                        \
    {                                                                                                      \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                            \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                \
        __VA_ARGS__                                                                                        \
        TestObject tc;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }                                                                                                      \
    static const TorvexTestBundle::Registration torvexTestRegistration_##TestObject(#TestObject,          \
                                                                                    &torvexTestMain_##TestObject);
