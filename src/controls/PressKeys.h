// Keys that do what a press of a drawn control does, for a control that
// takes no focus (a canvas, a drawn link): they act while the focus is
// anywhere on the page (a greyed-out control that keeps it included) and
// the control shows, as a click could reach it only then. Assistive
// technology reads them as the keys of the control's press action, unless
// they stand for another of its presses (a contextual click).
//
//   PressKeys::Take(m_cvsEditMetaData, kEditMetaDataKeys, this, [this] { ... });
#pragma once

#include <QKeyCombination>

#include <functional>

class QWidget;

namespace PressKeys {

enum class Read { AsPressAction, AsOtherPress };

void Take(QWidget *control, QKeyCombination keys, QWidget *page, std::function<void()> press,
          Read read = Read::AsPressAction);

} // namespace PressKeys
