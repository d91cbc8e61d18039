// Filling the encoding popup.
#include "controls/EncodingPopup.h"

#include <QComboBox>
#include <QStringList>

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
