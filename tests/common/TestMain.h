// Test entry point: every test program runs in a private home with its own
// XDG folders, so preferences, caches and keyrings never touch the user's.
#pragma once
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using QuorTestApplication = QApplication;
#else
#include <QGuiApplication>
using QuorTestApplication = QGuiApplication;
#endif
#include <QTemporaryDir>
#include <QtTest>

namespace TestSupport {
// Points HOME, the XDG folders (the system's data and config folders too:
// of those, only the MIME type database is seen) and TMPDIR at a fresh
// temporary folder, the
// makers' web site at a closed local port, and gives the offscreen platform
// a 1920 by 1080 screen.
// Must run before the QApplication exists.
void isolateEnvironment(QTemporaryDir &home);
}

namespace TestSupport {
// A test class's run: builds the test object and runs Qt Test over it.
using TestRun = int (*)(int argc, char **argv);
// Records a test class of a program that holds several; returns true so the
// call can initialise a file-local constant.
bool registerTest(const char *name, TestRun run);
// The recorded run of a test class, or null.
TestRun registeredTest(const QByteArray &name);
// The names of the recorded test classes, in the order they were recorded.
QList<QByteArray> registeredTestNames();

// Runs a test class as a program of its own: in a private home, under the
// tier's application object.
static inline int runIsolated(int argc, char *argv[], TestRun run)
{
  QTemporaryDir home;
  isolateEnvironment(home);
  QuorTestApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  return run(argc, argv);
}
}

// The run of a test class (a TestSupport::TestRun).
#define QUOR_TEST_RUN(TestObject)                                    \
  [](int argc, char **argv) {                                        \
    TestObject tc;                                                   \
    QTEST_SET_MAIN_SOURCE_PATH                                       \
    return QTest::qExec(&tc, argc, argv);                            \
  }

#ifdef QUOR_TEST_GROUP
#define QUOR_TEST_MAIN(TestObject)                                   \
  static const bool quorTestRegistered_##TestObject =                \
    TestSupport::registerTest(#TestObject, QUOR_TEST_RUN(TestObject));
#else
#define QUOR_TEST_MAIN(TestObject)                                   \
  int main(int argc, char *argv[])                                   \
  {                                                                  \
    return TestSupport::runIsolated(argc, argv, QUOR_TEST_RUN(TestObject)); \
  }
#endif
