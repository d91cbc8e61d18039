// Assistive technology keeps the description it once made of an object. One
// made before the object was marked for a description of its own (a name set
// while it was built asks for one) is dropped here, so that the next
// question makes the marked kind.
//
//   RenewAccessible<CaptionedComboInterface>(popup);
#pragma once

#include "controls/FocusHeldAccessible.h"

#include <QAccessible>

template <class Face>
void RenewAccessible(QObject *object)
{
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
  if (face && !dynamic_cast<Face *>(FocusHeldAccessible::Beneath(face)))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}
