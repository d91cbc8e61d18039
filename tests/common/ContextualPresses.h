// The presses a user makes for the contextual click, for tests that make
// them all: the secondary button, and the primary one with Control or with
// Meta (the Super key) held.
//
//   for (const ContextualPress &press : kContextualPresses)
//     QTest::mouseClick(label, press.eButton, press.oModifiers, at);
#pragma once

#include <Qt>

#include <array>

struct ContextualPress
{
  const char *sName;
  Qt::MouseButton eButton;
  Qt::KeyboardModifiers oModifiers;
};

inline constexpr std::array<ContextualPress, 3> kContextualPresses{{
  {"secondary button", Qt::RightButton, Qt::NoModifier},
  {"Control with the primary button", Qt::LeftButton, Qt::ControlModifier},
  {"Meta with the primary button", Qt::LeftButton, Qt::MetaModifier},
}};
