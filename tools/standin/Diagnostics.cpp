// Notes on standard error, led by the running helper's name.
#include "Diagnostics.h"

#include <QCoreApplication>

#include <cstdio>

namespace Diagnostics {

void note(const QString &text)
{
  const QString program = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
  std::fprintf(stderr, "%s: %s\n", qPrintable(program.isEmpty() ? QStringLiteral("stand-in") : program),
               qPrintable(text));
}

} // namespace Diagnostics
