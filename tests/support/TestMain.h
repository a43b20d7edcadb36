#pragma once

// The tests of a folder share one program, which links far faster than a
// program each. Each test file registers its class under the file's name
// ("tst_clips"); the program's first argument picks the test, and the rest
// are Qt Test's own options. Use QUILLSTONE_TEST_MAIN where Qt Test's
// QTEST_MAIN would stand, and likewise the GUILESS and APPLESS forms.

#include <QTest>

namespace TestMain {
using Entry = int (*)(int argc, char* argv[]);
// Registers the test defined in sourceFile (a path, as __FILE__ gives it).
bool registerTest(const char* sourceFile, Entry entry);
} // namespace TestMain

// The application the test runs in, as Qt Test's own main would make it.
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define QUILLSTONE_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define QUILLSTONE_TEST_APPLICATION QGuiApplication
#else
#define QUILLSTONE_TEST_APPLICATION QCoreApplication
#endif

#define QUILLSTONE_TEST_APP_SETUP(Application)                                                     \
    Application app(argc, argv);                                                                   \
    app.setAttribute(Qt::AA_Use96Dpi, true);

// Named after the class, so that files compiled in one batch do not clash.
#define QUILLSTONE_TEST_ENTRY(TestObject, ...)                                                     \
    namespace {                                                                                    \
    int run##TestObject(int argc, char* argv[]) {                                                  \
        __VA_ARGS__                                                                                \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }                                                                                              \
    [[maybe_unused]] const bool registered##TestObject =                                           \
        TestMain::registerTest(__FILE__, run##TestObject);                                         \
    }

#define QUILLSTONE_TEST_MAIN(TestObject)                                                           \
    QUILLSTONE_TEST_ENTRY(TestObject, QUILLSTONE_TEST_APP_SETUP(QUILLSTONE_TEST_APPLICATION))
#define QUILLSTONE_TEST_GUILESS_MAIN(TestObject)                                                   \
    QUILLSTONE_TEST_ENTRY(TestObject, QUILLSTONE_TEST_APP_SETUP(QCoreApplication))
#define QUILLSTONE_TEST_APPLESS_MAIN(TestObject) QUILLSTONE_TEST_ENTRY(TestObject)
