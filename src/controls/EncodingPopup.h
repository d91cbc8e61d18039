// The encoding popup under a subtitle preview (Sync and Add to TV): the
// labels of the encodings a subtitle's bytes are valid in, sorted, the one
// in use selected; and the key behind a picked label. Filling raises change
// events, which the page ignores while its flag says it fills. A preview
// pass that starts anew sets the popup once (Pass): the encodings it shows
// again, the same as before, tell assistive technology nothing.
//
//   EncodingPopup::Pass encodings(m_popEncodings, bPopEncIsFilling, !continuation);
//   ...
//   encodings.Fill(record.dicValidEncodings, record.sEncodingCurrent);
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QComboBox;

namespace EncodingPopup {

// Gives the popup the labels of the valid encodings, the current one chosen
// (nothing without valid encodings); `filling` is true while the popup
// changes. Labels and choice that are there already stay untouched.
void Fill(QComboBox *popup, const QMap<QString, QString> &valid, const QString &current, bool &filling);

// The width the popup needs to show the longest of the labels whole.
int WidthFor(const QComboBox *popup, const QStringList &labels);

// Widens the popup to show its longest label whole ("Windows Latin 2
// (windows-1250)"), to the left: its right edge stays, the controls beside
// it on its left move over, a caption there gives up its spare width but
// never the width of its text (the open list still shows every label
// whole). It narrows only to give such a caption its text's width back
// after the page grew narrower. Fill calls it; a page calls it again when
// the popup's holder changes size.
void FitLabels(QComboBox *popup);

// Empties the popup the same way.
void Clear(QComboBox *popup, bool &filling);

// The key whose label is the text (letter case ignored); empty for none.
QString KeyOf(const QMap<QString, QString> &valid, const QString &label);

// A preview pass's say over the popup. A pass that starts anew empties the
// popup with the preview; it is emptied when the pass ends without having
// filled it, not before, so that a pass that fills it again with the same
// encodings leaves it untouched. Release empties it at once where the pass
// hands the page over (a removal that previews the next file); a pass
// started meanwhile has the say from then on.
class Pass
{
public:
  Pass(QComboBox *popup, bool &filling, bool startsAnew);
  ~Pass();
  Pass(const Pass &) = delete;
  Pass &operator=(const Pass &) = delete;

  void Fill(const QMap<QString, QString> &valid, const QString &current);
  void Release();

private:
  QComboBox *m_popup;
  bool &m_filling;
  bool m_owed;
  int m_turn = 0;
};

} // namespace EncodingPopup
