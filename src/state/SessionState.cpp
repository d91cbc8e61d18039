/*
 * Makes the single SessionState on first call; it is never deleted.
 */
#include "state/SessionState.h"

SessionState *SessionState::instance()
{
  static SessionState *state = new SessionState();
  return state;
}
