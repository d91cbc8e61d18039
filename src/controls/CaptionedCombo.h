// The popup of every page and window. Three of Qt's defaults differ from
// what a user of the program meets elsewhere, and are set here once:
// - A closed popup ignores the wheel: a wheel turn over it neither steps its
//   choice nor takes the focus, it goes on to the page beneath. The open
//   list scrolls with the wheel as any list does. The focus comes by Tab,
//   by a click and by the popup's own keys (TakeKeys) only.
// - The rows of its list keep the choice selected while the popup is closed,
//   so that the list, as assistive technology reads it, never shows an old
//   row after the arrow keys changed the choice.
// - Popups are named by their captions for assistive technology. On this
//   platform Qt names a combo box by its current row ("S01E01 - Arrival"),
//   so a screen reader never says what the popup is for; a popup marked here
//   keeps its accessible name as its name and offers its row as its value
//   and text, its rows as its child list, and a change of the row as a value
//   change.
//
//   auto *popEpisodes = new CaptionedCombo(parent);
//   CaptionedCombo::Mark(popEpisodes, Loc::kMetaEpisode());
//   CaptionedCombo::TakeKeys(popEncodings, {Qt::ControlModifier, Qt::Key_E}, page);
#pragma once

#include <QComboBox>
#include <QString>

class CaptionedCombo : public QComboBox
{
  Q_OBJECT
public:
  explicit CaptionedCombo(QWidget *parent = nullptr);

  // Names the popup by the caption and exposes it as described above.
  static void Mark(QComboBox *popup, const QString &caption);

  // Keys that open the list, as a click does (the focus comes with it),
  // while the focus is anywhere in scope: the road of the keyboard to a
  // popup that Tab does not stop on. Assistive technology reads them as
  // the keys of the popup's open action.
  static void TakeKeys(QComboBox *popup, QKeyCombination keys, QWidget *scope);

  // Opens the list on the choice, made current before the list holds the
  // focus without telling assistive technology so: the list says where the
  // keyboard stands once it holds it.
  void showPopup() override;

protected:
  void wheelEvent(QWheelEvent *event) override;

private:
  void SelectChoiceInList(int index);
};
