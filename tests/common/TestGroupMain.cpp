// The entry of a program that holds the test classes of one folder: its
// first argument names the class to run, the rest go to Qt Test.
#include "TestMain.h"

#include <cstdio>

int main(int argc, char *argv[])
{
  const TestSupport::TestRun run = argc > 1 ? TestSupport::registeredTest(argv[1]) : nullptr;
  if (!run) {
    std::fprintf(stderr, "usage: %s <test class> [Qt Test arguments]\nTest classes:\n", argv[0]);
    for (const QByteArray &name : TestSupport::registeredTestNames())
      std::fprintf(stderr, "  %s\n", name.constData());
    return 2;
  }
  // Qt Test sees the program's name and the arguments after the class.
  for (int i = 1; i + 1 < argc; ++i)
    argv[i] = argv[i + 1];
  --argc;
  argv[argc] = nullptr;
  return TestSupport::runIsolated(argc, argv, run);
}
