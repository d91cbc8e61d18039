#include "upload/UploadLanguagePopup.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A combo box to assistive technology: its accessible name as the name, the
// chosen row's text as the value, and the popup opened by its actions.
class PopupAccessible : public QAccessibleWidget
{
public:
  explicit PopupAccessible(QWidget *popup) : QAccessibleWidget(popup, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override
  {
    if (kind == QAccessible::Value)
      return Box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString &action) override
  {
    if (action == showMenuAction() || action == pressAction())
      Box()->showPopup();
  }

  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QComboBox *Box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *MakeAccessible(const QString &className, QObject *object)
{
  if (className == QLatin1String("UploadLanguagePopup") && object && object->isWidgetType())
    return new PopupAccessible(static_cast<QWidget *>(object));
  return nullptr;
}

} // namespace

UploadLanguagePopup::UploadLanguagePopup(QWidget *parent) : QComboBox(parent)
{
  static const bool installed = [] {
    QAccessible::installFactory(&MakeAccessible);
    return true;
  }();
  Q_UNUSED(installed)
  // The value a screen reader reads follows the choice.
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    QAccessibleValueChangeEvent event(this, currentText());
    QAccessible::updateAccessibility(&event);
  });
}
