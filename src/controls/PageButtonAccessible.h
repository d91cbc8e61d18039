// A button that stands for a page (a segment of the main toolbar, a page
// button of the preferences window's toolbar), as assistive technology sees
// it: a button that tells whether it is pushed, and whose press and toggle
// actions both click it, as the pointer does. Qt's own toggle action only
// flips the button's state, so the button would show pushed while its page
// never came. The click runs right after the action returns.
//
//   PageButtonAccessible::Mark(segment);
#pragma once

class QAbstractButton;

namespace PageButtonAccessible {

void Mark(QAbstractButton *button);

} // namespace PageButtonAccessible
