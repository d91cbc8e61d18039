#include "controls/CaptionedCombo.h"

#include "controls/AccessibleName.h"
#include "controls/AccessibleRenew.h"
#include "controls/FocusHeldAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVariant>
#include <QWheelEvent>

namespace {

constexpr char kMark[] = "quorCaptionNamed";
constexpr char kKeys[] = "quorOpenKeys";

// A popup as a normal combo box shows itself, named by its caption: the
// chosen row is its value and its text (read only), and the rows of its
// list are its child. Qt's list interface takes the box for its parent.
class CaptionedComboInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
  explicit CaptionedComboInterface(QComboBox *popup) : QAccessibleWidget(popup, QAccessible::ComboBox) {}

  void *interface_cast(QAccessible::InterfaceType type) override
  {
    if (type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override
  {
    if (t == QAccessible::Name && !Box()->accessibleName().isEmpty())
      return Box()->accessibleName();
    if (t == QAccessible::Value)
      return Box()->currentText();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return 1; }

  QAccessibleInterface *child(int index) const override
  {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface *child) const override
  {
    return child && child->object() == Box()->view() ? 0 : -1;
  }

  QStringList actionNames() const override
  {
    return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
  }

  QStringList keyBindingsForAction(const QString &action) const override
  {
    const QString keys = Box()->property(kKeys).toString();
    if (action == showMenuAction() && !keys.isEmpty())
      return {keys};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

  void doAction(const QString &action) override
  {
    if (action == showMenuAction() || action == pressAction())
      Box()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

  // The chosen row's text, read only.
  void selection(int, int *start, int *end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Box()->currentText().mid(start, end - start); }
  int characterCount() const override { return int(Box()->currentText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint &) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int *start, int *end) const override
  {
    *start = *end = 0;
    return {};
  }

private:
  QComboBox *Box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *captionedFactory(const QString &, QObject *object)
{
  auto *popup = qobject_cast<QComboBox *>(object);
  if (popup && popup->property(kMark).toBool())
    return new CaptionedComboInterface(popup);
  return nullptr;
}

} // namespace

CaptionedCombo::CaptionedCombo(QWidget *parent) : QComboBox(parent)
{
  // Qt's own policy adds the wheel to Tab and click.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::currentIndexChanged, this, &CaptionedCombo::SelectChoiceInList);
}

void CaptionedCombo::wheelEvent(QWheelEvent *event)
{
  // The open list takes its own wheel turns; these reach the closed box.
  event->ignore();
}

void CaptionedCombo::showPopup()
{
  QItemSelectionModel *selection = view()->selectionModel();
  if (selection && currentIndex() >= 0) {
    const QSignalBlocker quiet(selection);
    selection->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                               QItemSelectionModel::ClearAndSelect);
  }
  QComboBox::showPopup();
}

void CaptionedCombo::SelectChoiceInList(int index)
{
  QItemSelectionModel *selection = view()->selectionModel();
  if (!selection)
    return;
  if (index < 0) {
    selection->clear();
    return;
  }
  const QModelIndex choice = model()->index(index, modelColumn(), rootModelIndex());
  if (view()->hasFocus()) {
    selection->setCurrentIndex(choice, QItemSelectionModel::ClearAndSelect);
    return;
  }
  // A row made current tells assistive technology that it has the focus:
  // only the open list, which holds the focus, may say so. The closed list
  // takes the choice as its selection, and as its current row quietly.
  selection->select(choice, QItemSelectionModel::ClearAndSelect);
  const QSignalBlocker quiet(selection);
  selection->setCurrentIndex(choice, QItemSelectionModel::NoUpdate);
}

void CaptionedCombo::Mark(QComboBox *popup, const QString &caption)
{
  static const bool installed = [] {
    QAccessible::installFactory(captionedFactory);
    // A greyed popup that keeps the focus reads as focused, as every
    // control does.
    FocusHeldAccessible::Install();
    return true;
  }();
  Q_UNUSED(installed)
  popup->setProperty(kMark, true);
  RenewAccessible<CaptionedComboInterface>(popup);
  AccessibleName::Follow(popup, caption);
  // The open list is read under the same caption.
  AccessibleName::Follow(popup->view(), caption);
  // What a screen reader reads of the box follows the choice.
  if (!popup->property("quorCaptionWatched").toBool()) {
    popup->setProperty("quorCaptionWatched", true);
    // Told only when it changes: a refill that ends on the same choice
    // changes nothing a screen reader should hear again.
    QObject::connect(popup, &QComboBox::currentIndexChanged, popup, [popup] {
      const QString told = popup->property("quorCaptionTold").toString();
      if (popup->currentText() == told)
        return;
      popup->setProperty("quorCaptionTold", popup->currentText());
      QAccessibleValueChangeEvent event(popup, popup->currentText());
      QAccessible::updateAccessibility(&event);
    });
  }
}

void CaptionedCombo::TakeKeys(QComboBox *popup, QKeyCombination keys, QWidget *scope)
{
  auto *shortcut = new QShortcut(QKeySequence(keys), scope);
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  popup->setProperty(kKeys, QKeySequence(keys).toString(QKeySequence::NativeText));
  QObject::connect(shortcut, &QShortcut::activated, popup, [popup] {
    if (!popup->isVisible() || !popup->isEnabled())
      return;
    popup->setFocus(Qt::ShortcutFocusReason);
    popup->showPopup();
  });
}
