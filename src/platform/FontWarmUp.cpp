/*
 * The future is set only by the first Start, so later calls start nothing.
 */
#include "platform/FontWarmUp.h"

#include <QFuture>
#include <QtConcurrent>

#include <fontconfig/fontconfig.h>

namespace FontWarmUp {
namespace {
QFuture<void> g_load;
} // namespace

void Start()
{
  if (!g_load.isValid())
    g_load = QtConcurrent::run([] { FcInit(); });
}

void Wait()
{
  g_load.waitForFinished();
}

} // namespace FontWarmUp
