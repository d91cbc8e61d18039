// Filling the encoding popup.
#include "controls/EncodingPopup.h"

#include "controls/CaptionedCombo.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <limits>
#include <utility>

namespace EncodingPopup {

void Fill(QComboBox *popup, const QMap<QString, QString> &valid, const QString &current, bool &filling)
{
  if (valid.isEmpty())
    return;
  QStringList labels = valid.values();
  labels.sort(Qt::CaseInsensitive);
  QList<CaptionedCombo::Row> rows;
  for (const QString &label : std::as_const(labels))
    rows << CaptionedCombo::Row{label, QVariant()};
  filling = true;
  CaptionedCombo::SetRows(popup, rows, valid.contains(current) ? int(labels.indexOf(valid.value(current))) : -1);
  filling = false;
  FitLabels(popup);
}

int WidthFor(const QComboBox *popup, const QStringList &labels)
{
  const QFontMetrics metrics(popup->font());
  int text = 0;
  for (const QString &label : labels)
    text = qMax(text, metrics.horizontalAdvance(label));
  QStyleOptionComboBox option;
  option.initFrom(popup);
  option.editable = popup->isEditable();
  return popup->style()
    ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), popup)
    .width();
}

void FitLabels(QComboBox *popup)
{
  QWidget *parent = popup->parentWidget();
  if (!parent)
    return;
  QStringList labels;
  for (int i = 0; i < popup->count(); ++i)
    labels << popup->itemText(i);
  // What lies beside the popup on its left, on its row.
  const QRect was = popup->geometry();
  QList<QWidget *> beside;
  int spare = std::numeric_limits<int>::max();
  for (QWidget *widget : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
    const QRect place = widget->geometry();
    if (widget == popup || place.right() >= was.left() || place.bottom() < was.top() || place.top() > was.bottom())
      continue;
    beside << widget;
    if (qobject_cast<QLabel *>(widget))
      spare = qMin(spare, place.width() - widget->sizeHint().width());
  }
  // The popup keeps its right edge and grows to the left into the spare
  // width of the caption there, which stays whole; what lies between them
  // moves over. A caption left without room for its text (the page grew
  // narrower) takes it back from the popup.
  const int grow = spare < 0 ? spare : qMin(qMax(WidthFor(popup, labels) - was.width(), 0), spare);
  if (grow == 0)
    return;
  for (QWidget *widget : beside) {
    const QRect place = widget->geometry();
    if (qobject_cast<QLabel *>(widget))
      widget->resize(place.width() - grow, place.height());
    else
      widget->move(place.x() - grow, place.y());
  }
  popup->setGeometry(was.adjusted(-grow, 0, 0, 0));
}

void Clear(QComboBox *popup, bool &filling)
{
  if (popup->count() == 0)
    return;
  filling = true;
  CaptionedCombo::SetRows(popup, {}, -1);
  filling = false;
}

QString KeyOf(const QMap<QString, QString> &valid, const QString &label)
{
  for (auto it = valid.cbegin(); it != valid.cend(); ++it)
    if (it.value().compare(label, Qt::CaseInsensitive) == 0)
      return it.key();
  return QString();
}

namespace {

// The number of the latest pass that started anew on a popup.
constexpr char kTurn[] = "quorEncodingPass";

} // namespace

Pass::Pass(QComboBox *popup, bool &filling, bool startsAnew) : m_popup(popup), m_filling(filling), m_owed(startsAnew)
{
  if (m_owed) {
    m_turn = m_popup->property(kTurn).toInt() + 1;
    m_popup->setProperty(kTurn, m_turn);
  }
}

Pass::~Pass()
{
  Release();
}

void Pass::Fill(const QMap<QString, QString> &valid, const QString &current)
{
  if (valid.isEmpty())
    return;
  m_owed = false;
  EncodingPopup::Fill(m_popup, valid, current, m_filling);
}

void Pass::Release()
{
  if (std::exchange(m_owed, false) && m_popup->property(kTurn).toInt() == m_turn)
    Clear(m_popup, m_filling);
}

} // namespace EncodingPopup
