// Filling the encoding popup.
#include "controls/EncodingPopup.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <limits>

namespace EncodingPopup {

void Fill(QComboBox *popup, const QMap<QString, QString> &valid, const QString &current, bool &filling)
{
  if (valid.isEmpty())
    return;
  filling = true;
  QStringList labels = valid.values();
  labels.sort(Qt::CaseInsensitive);
  popup->addItems(labels);
  popup->setCurrentIndex(valid.contains(current) ? int(labels.indexOf(valid.value(current))) : -1);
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
  popup->clear();
  filling = false;
}

QString KeyOf(const QMap<QString, QString> &valid, const QString &label)
{
  for (auto it = valid.cbegin(); it != valid.cend(); ++it)
    if (it.value().compare(label, Qt::CaseInsensitive) == 0)
      return it.key();
  return QString();
}

} // namespace EncodingPopup
