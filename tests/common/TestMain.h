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

#define QUOR_TEST_MAIN(TestObject)                                   \
  int main(int argc, char *argv[])                                   \
  {                                                                  \
    QTemporaryDir home;                                              \
    TestSupport::isolateEnvironment(home);                           \
    QuorTestApplication app(argc, argv);                                    \
    app.setAttribute(Qt::AA_Use96Dpi, true);                         \
    TestObject tc;                                                   \
    QTEST_SET_MAIN_SOURCE_PATH                                       \
    return QTest::qExec(&tc, argc, argv);                            \
  }
