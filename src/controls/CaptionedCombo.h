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
// - Qt tells assistive technology of a value change at every change of the
//   current row (an emptying and refilling passes through none) and at every
//   data change of the current row, even when nothing shown changed; a
//   screen reader repeats the popup's name each time. SetRows changes only
//   what differs: the same rows again change nothing, new rows are written
//   over the old ones in place, and the choice moves at most once, straight
//   to its row.
//
//   auto *popEpisodes = new CaptionedCombo(parent);
//   CaptionedCombo::Mark(popEpisodes, Loc::kMetaEpisode());
//   CaptionedCombo::TakeKeys(popEncodings, {Qt::ControlModifier, Qt::Key_E}, page);
//   CaptionedCombo::SetRows(popEpisodes, {{title, series}, CaptionedCombo::Separator()}, 0);
#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

class CaptionedCombo : public QComboBox
{
  Q_OBJECT
public:
  explicit CaptionedCombo(QWidget *parent = nullptr);

  // A row of a popup: its text and its tag, or a separator line.
  struct Row
  {
    QString sText;
    QVariant vTag;
    bool bSeparator = false;
    bool operator==(const Row &) const = default;
  };
  static Row Separator() { return {QString(), QVariant(), true}; }

  // Gives the popup these rows and chooses the row at choice (-1: none).
  // Rows that are already there stay untouched and the choice goes straight
  // to its row, so Qt tells assistive technology of a change only where
  // the chosen row's text or tag changed; the same rows and choice again
  // tell nothing.
  static void SetRows(QComboBox *popup, const QList<Row> &rows, int choice);

  // The popup's rows as SetRows takes them.
  static QList<Row> Rows(const QComboBox *popup);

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
