// A step that runs once, whatever becomes of the turn that carries it: when
// it is called, or, when the last copy of it is dropped uncalled (a page's
// Clear All drops the turns still to come), soon after on the event loop.
// A chain of work handed from one page to the next so never stalls.
#pragma once

#include <functional>
#include <memory>

class CertainStep
{
public:
  explicit CertainStep(std::function<void()> step);

  // Runs the step unless it ran before.
  void operator()() const;

private:
  struct State
  {
    std::function<void()> fnStep;
    ~State();
  };
  std::shared_ptr<State> m_state;
};
