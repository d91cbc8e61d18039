// The language picker of the preferred-languages list.
#include "preferences/frmLanguages.h"

#include "controls/MethodsToolsWidgets.h"
#include "controls/QuietCurrentRow.h"
#include "controls/TypingLimit.h"
#include "i18n/Loc.h"
#include "preferences/LanguageListRules.h"
#include "preferences/frmPreferences.h"
#include "state/Globals.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The pointer clears itself when the picker is deleted on close, so instance builds a fresh one
// next time and hasInstance turns false.
QPointer<frmLanguages> g_picker;
// The first column takes 55 percent of this width: 380 * 55 / 100 = 209 pixels.
constexpr QSize kSize{380, 420};
} // namespace

frmLanguages *frmLanguages::instance(frmPreferences *preferences)
{
  // The argument only counts when the picker is built; while one exists, it is returned still tied
  // to the window it was built for.
  if (!g_picker)
    g_picker = new frmLanguages(preferences);
  return g_picker;
}

bool frmLanguages::hasInstance()
{
  return !g_picker.isNull();
}

frmLanguages::frmLanguages(frmPreferences *preferences)
  : QDialog(preferences, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
    m_preferences(preferences)
{
  setObjectName(QStringLiteral("frmLanguages"));
  // Cancel and Add both close the picker, and closing deletes it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Loc::kPrefsSelectLanguagesToAdd());
  setAccessibleName(windowTitle());
  resize(kSize);

  m_filter = new QLineEdit(this);
  m_filter->setObjectName(QStringLiteral("txtFilter"));
  m_filter->setClearButtonEnabled(true);
  // A pasted filter comes onto the field's one line.
  TypingLimit::Apply(m_filter, m_filter->maxLength());
  // The clear button shows only its symbol: its name says what it does.
  for (QToolButton *clear : m_filter->findChildren<QToolButton *>())
    clear->setAccessibleName(Loc::kGenClear());
  m_filter->setAccessibleName(Loc::kPrefsSelectLanguagesToAdd());
  // The first row is made current at each refill, while the caret stays in
  // the filter: only the list that holds the focus tells of it.
  m_list = new QuietCurrentRow<QTreeWidget>(this);
  m_list->setObjectName(QStringLiteral("lbxLanguages"));
  m_list->setAccessibleName(Loc::kGenLanguages());
  m_list->setColumnCount(2);
  m_list->setHeaderHidden(true);
  MethodsTools::NameHiddenHeadings(m_list);
  m_list->setRootIsDecorated(false);
  m_list->setIndentation(0);
  m_list->setAlternatingRowColors(true);
  // Several languages can be selected at once; AddLanguages takes every selected row.
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setColumnWidth(0, kSize.width() * 55 / 100);
  auto *buttons = new QDialogButtonBox(this);
  m_add = buttons->addButton(Loc::kGenAdd(), QDialogButtonBox::AcceptRole);
  m_add->setObjectName(QStringLiteral("btnAdd"));
  m_cancel = buttons->addButton(Loc::kGenCancel(), QDialogButtonBox::RejectRole);
  m_cancel->setObjectName(QStringLiteral("btnCancel"));
  // Return presses Add, also while the caret is in the filter.
  m_add->setDefault(true);

  auto *column = new QVBoxLayout(this);
  column->addWidget(m_filter);
  column->addWidget(m_list, 1);
  column->addWidget(buttons);

  // Every edit of the filter clears and refills the list, so the rows selected before are lost.
  connect(m_filter, &QLineEdit::textChanged, this, &frmLanguages::FillLanguages);
  connect(m_add, &QPushButton::clicked, this, &frmLanguages::AddLanguages);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
  // A double click adds every selected row, not only the one clicked.
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmLanguages::AddLanguages);
}

void frmLanguages::ShowPicker()
{
  // Refilling first makes the rows leave out languages added to the preferred list since the last
  // showing.
  FillLanguages();
  show();
  raise();
  activateWindow();
  m_filter->setFocus();
}

void frmLanguages::FillLanguages()
{
  m_list->clear();
  const QList<LanguageRow> rows = LanguageListRules::PickerRows(
    Globals::oGlbSupportedLangs, m_preferences->ChosenLanguageCodes(), m_filter->text().trimmed());
  for (const LanguageRow &row : rows) {
    auto *item = new QTreeWidgetItem(m_list, {row.name, row.nativeName});
    // The language code rides on column 0 and is read back in AddLanguages.
    item->setData(0, Qt::UserRole, row.code);
  }
  // After clear nothing is selected, so every refill with rows makes the first row current; an
  // empty result leaves no current row.
  if (m_list->topLevelItemCount() > 0 && m_list->selectedItems().isEmpty())
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

void frmLanguages::AddLanguages()
{
  QList<LanguageRow> chosen;
  // Rows are walked in list order, so the languages reach the preferred list in their shown order,
  // not in the order they were selected.
  for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
    const QTreeWidgetItem *item = m_list->topLevelItem(row);
    if (item->isSelected())
      chosen << LanguageRow{item->text(0), item->text(1), item->data(0, Qt::UserRole).toString()};
  }
  m_preferences->AddLanguageRows(chosen);
  // Closing deletes the picker, since it carries WA_DeleteOnClose.
  close();
}
