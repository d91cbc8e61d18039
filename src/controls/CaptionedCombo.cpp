#include "controls/CaptionedCombo.h"

#include "controls/AccessibleRenew.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>

namespace {

constexpr char kMark[] = "quorCaptionNamed";

class CaptionedComboInterface : public QAccessibleWidget
{
public:
  explicit CaptionedComboInterface(QComboBox *popup) : QAccessibleWidget(popup, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override
  {
    auto *popup = static_cast<QComboBox *>(widget());
    if (t == QAccessible::Name && !popup->accessibleName().isEmpty())
      return popup->accessibleName();
    if (t == QAccessible::Value)
      return popup->currentText();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override
  {
    return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
  }

  void doAction(const QString &action) override
  {
    if (action == showMenuAction() || action == pressAction())
      static_cast<QComboBox *>(widget())->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface *captionedFactory(const QString &, QObject *object)
{
  auto *popup = qobject_cast<QComboBox *>(object);
  if (popup && popup->property(kMark).toBool())
    return new CaptionedComboInterface(popup);
  return nullptr;
}

} // namespace

namespace CaptionedCombo {

void Mark(QComboBox *popup, const QString &caption)
{
  static const bool installed = [] {
    QAccessible::installFactory(captionedFactory);
    return true;
  }();
  Q_UNUSED(installed)
  popup->setProperty(kMark, true);
  RenewAccessible<CaptionedComboInterface>(popup);
  popup->setAccessibleName(caption);
}

} // namespace CaptionedCombo
