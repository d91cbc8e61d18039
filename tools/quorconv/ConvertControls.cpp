/*
 * Reads the convert test controls from the environment at every call, so nothing is cached; a
 * number that is unset or cannot be parsed reads as 0.
 */
#include "ConvertControls.h"

namespace ConvertControls {

int paceMs()
{
  // Negative values are clamped to 0.
  return qMax(0, qEnvironmentVariableIntValue("QUORCONV_PACE_MS"));
}

bool failsAt(const char *step)
{
  // Surrounding white space is ignored, but the step name must match exactly, including case.
  return qEnvironmentVariable("QUORCONV_FAIL_AT").trimmed() == QLatin1String(step);
}

bool skipsIndex()
{
  return qEnvironmentVariableIsSet("QUORCONV_NO_INDEX");
}

QString ownName()
{
  return qEnvironmentVariable("QUORCONV_OWN_NAME");
}

QByteArray lastWords()
{
  return qgetenv("QUORCONV_LAST_WORDS");
}

qint64 overrunMs()
{
  return qMax(0, qEnvironmentVariableIntValue("QUORCONV_OVERRUN_MS"));
}

bool joinsAdding()
{
  return qEnvironmentVariableIsSet("QUORCONV_JOIN_ADDING");
}

} // namespace ConvertControls
