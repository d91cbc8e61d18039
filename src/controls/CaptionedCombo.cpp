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
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVariant>
#include <QWheelEvent>

namespace {

constexpr char kMark[] = "quorCaptionNamed";
constexpr char kKeys[] = "quorOpenKeys";
// What QComboBox::insertSeparator writes into a row.
constexpr char kSeparator[] = "separator";
// A popup that has rows and no choice keeps a placeholder: without one, Qt
// chooses the first row by itself when rows come into an empty popup.
constexpr char kNoChoice[] = " ";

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

CaptionedCombo::Row RowAt(const QComboBox *popup, int at)
{
  return {popup->itemText(at), popup->itemData(at),
          popup->itemData(at, Qt::AccessibleDescriptionRole).toString() == QLatin1String(kSeparator)};
}

QStandardItem *NewItem(const CaptionedCombo::Row &row)
{
  auto *item = new QStandardItem(row.sText);
  if (row.vTag.isValid())
    item->setData(row.vTag, Qt::UserRole);
  if (row.bSeparator) {
    item->setData(QString::fromLatin1(kSeparator), Qt::AccessibleDescriptionRole);
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
  }
  return item;
}

// The row at `at` made this one: one data change, none when it is so.
void WriteRow(QComboBox *popup, QStandardItemModel *model, int at, const CaptionedCombo::Row &row)
{
  if (RowAt(popup, at) != row)
    model->setItem(at, popup->modelColumn(), NewItem(row));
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

QList<CaptionedCombo::Row> CaptionedCombo::Rows(const QComboBox *popup)
{
  QList<Row> rows;
  for (int at = 0; at < popup->count(); ++at)
    rows << RowAt(popup, at);
  return rows;
}

void CaptionedCombo::SetRows(QComboBox *popup, const QList<Row> &rows, int choice)
{
  auto *model = qobject_cast<QStandardItemModel *>(popup->model());
  Q_ASSERT(model);
  if (!model)
    return;
  const int wanted = choice >= 0 && choice < rows.size() ? choice : -1;
  if (popup->placeholderText().isEmpty())
    popup->setPlaceholderText(QLatin1String(kNoChoice));
  if (Rows(popup) == rows) {
    if (popup->currentIndex() != wanted)
      popup->setCurrentIndex(wanted);
    return;
  }
  // The choice leaves first when there is to be none, so that rows that go
  // away never move it; otherwise it stays where it is until its own row
  // holds what it is to show, then moves there once.
  int current = popup->currentIndex();
  if (wanted < 0 && current >= 0) {
    popup->setCurrentIndex(-1);
    current = -1;
  }
  const int had = popup->count();
  for (int at = had; at < rows.size(); ++at)
    model->appendRow(NewItem(rows.at(at)));
  for (int at = 0; at < qMin(had, int(rows.size())); ++at) {
    if (at != current)
      WriteRow(popup, model, at, rows.at(at));
  }
  if (wanted != current)
    popup->setCurrentIndex(wanted);
  if (current >= 0 && current < rows.size())
    WriteRow(popup, model, current, rows.at(current));
  if (had > rows.size())
    model->removeRows(int(rows.size()), had - int(rows.size()));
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
