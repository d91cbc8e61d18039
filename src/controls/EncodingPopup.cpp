// Filling the encoding popup.
#include "controls/EncodingPopup.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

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
  QStringList labels;
  for (int i = 0; i < popup->count(); ++i)
    labels << popup->itemText(i);
  const int grow = WidthFor(popup, labels) - popup->width();
  QWidget *parent = popup->parentWidget();
  if (grow <= 0 || !parent)
    return;
  // The popup keeps its right edge and grows to the left; what lies beside
  // it on its left moves over, and a caption there gives up its spare width.
  const QRect was = popup->geometry();
  for (QWidget *beside : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
    const QRect place = beside->geometry();
    if (beside == popup || place.right() >= was.left() || place.bottom() < was.top() || place.top() > was.bottom())
      continue;
    if (qobject_cast<QLabel *>(beside))
      beside->resize(qMax(beside->sizeHint().width(), place.width() - grow), place.height());
    else
      beside->move(place.x() - grow, place.y());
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
