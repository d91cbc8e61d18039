/*
 * A call takes the step out of the shared state and runs it; dropping the last copy uncalled
 * queues the step on the application's event loop.
 */
#include "util/CertainStep.h"

#include <QCoreApplication>

CertainStep::CertainStep(std::function<void()> step) : m_state(std::make_shared<State>())
{
  m_state->fnStep = std::move(step);
}

void CertainStep::operator()() const
{
  const std::function<void()> step = std::exchange(m_state->fnStep, {});
  if (step)
    step();
}

CertainStep::State::~State()
{
  if (fnStep && QCoreApplication::instance())
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fnStep), Qt::QueuedConnection);
}
