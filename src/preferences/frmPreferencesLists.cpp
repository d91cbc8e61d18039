// The preferences window's two list pages: the preferred subtitle languages
// (added through the picker, removed, cleared, reordered by dragging or by
// Control+Up and Control+Down; every change written back at once) and the
// folders the Download page watches.
#include "preferences/frmPreferences.h"

#include "controls/CanvasButton.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/MethodsToolsWidgets.h"
#include "controls/KxMouseTip.h"
#include "i18n/Loc.h"
#include "preferences/PanelReach.h"
#include "preferences/PrefsIconButton.h"
#include "preferences/PrefsLayout.h"
#include "preferences/PrefsListBox.h"
#include "preferences/frmLanguages.h"
#include "services/DesktopOpen.h"
#include "state/Globals.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

using Glyph = PrefsIconButton::Glyph;

// The glyph and tip text go to the button's constructor, and the button is placed at the given
// rectangle.
PrefsIconButton *IconButton(QWidget *page, const char *name, Glyph glyph, const QString &tip, const QRect &onPage)
{
  auto *button = new PrefsIconButton(glyph, tip, page);
  button->setObjectName(QString::fromLatin1(name));
  PrefsLayout::Place(button, onPage);
  return button;
}

// The column count is fixed at construction: two for languages (name and native name) and one for
// folders.
PrefsListBox *List(QWidget *page, const char *name, int columns, const QString &accessible, const QRect &onPage)
{
  auto *list = new PrefsListBox(columns, page);
  list->setObjectName(QString::fromLatin1(name));
  list->setAccessibleName(accessible);
  MethodsTools::NameHiddenHeadings(list);
  PrefsLayout::Place(list, onPage);
  return list;
}

// The rows are read in their shown order. The code is the row's tag, not a visible column.
QList<LanguageRow> RowsOf(const PrefsListBox *list)
{
  QList<LanguageRow> rows;
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QTreeWidgetItem *item = list->topLevelItem(row);
    rows << LanguageRow{item->text(0), item->text(1), PrefsListBox::RowTag(item)};
  }
  return rows;
}

QString FolderDialog(QWidget *parent)
{
  // When set, fnChooseFolder replaces the dialog, and its result is used as it is.
  if (frmPreferences::fnChooseFolder)
    return frmPreferences::fnChooseFolder(parent);
  QFileDialog dialog(parent, Loc::kWatchSelectWatchfolder(), QDir::homePath());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, Loc::kGenSelect());
  dialog.setWindowModality(Qt::WindowModal);
  // Cancel or an empty selection gives an empty string, which AddWatchFolder treats as nothing to
  // add.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  // Paths are stored in the platform's separator form.
  return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

} // namespace

void frmPreferences::CreateLanguagesPage(QWidget *page)
{
  o_lblLngTxt03 = PrefsLayout::Label(page, "lblLngTxt03", Loc::kPrefsLangAddPreferredLangsHere(), {307, 32, 263, 113});
  o_lblLngTxt03->setWordWrap(true);
  o_lblLngTxt03->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  o_lblLngTxt03->setFont(KxFonts::SmallSystem());
  o_lblLngCount = PrefsLayout::Label(page, "lblLngCount", QStringLiteral("(0)"), {266, 8, 29, 20});
  o_lblLngCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  o_lblLngCount->setStyleSheet(QStringLiteral("color: rgb(152, 152, 152);"));
  o_cvsLngBtnClearAll = IconButton(page, "cvsLngBtnClearAll", Glyph::Cross, Loc::kGenClearAll(), {278, 168, 18, 16});
  o_cvsLngBtnRemove = IconButton(page, "cvsLngBtnRemove", Glyph::Minus, Loc::kGenRemoveItem(), {36, 168, 18, 16});
  o_cvsLngBtnAdd = IconButton(page, "cvsLngBtnAdd", Glyph::Plus, Loc::kGenAdd() + QStringLiteral("..."),
                              {16, 168, 18, 16});
  o_lblLngTxt02 = PrefsLayout::Label(page, "lblLngTxt02", Loc::kPrefsLangAddPreferredLangs() + QLatin1Char(':'),
                                     {16, 8, 257, 20});
  o_lbxLngLangPriorities =
    List(page, "lbxLngLangPriorities", 2, Loc::kPrefsLangAddPreferredLangs(), {16, 32, 280, 130});
  o_btnLngOK = MakeOkButton(page, "btnLngOK", 200);
  o_lbxLngLangPriorities->bRequiresSelection = true;

  // Bound before the rows are filled: choosing the first row already writes
  // the list back, so a code the catalogue lacks goes at once.
  connect(o_lbxLngLangPriorities, &QTreeWidget::itemSelectionChanged, this, &frmPreferences::UpdPrefLanguages);
  // A reorder, whether by dragging or by Control+Up and Control+Down, writes the new order back at
  // once.
  connect(o_lbxLngLangPriorities, &PrefsListBox::RowsReordered, this, &frmPreferences::UpdPrefLanguages);
  FillLanguages();
  GiveButtonKeys(o_lbxLngLangPriorities, o_cvsLngBtnAdd, o_cvsLngBtnRemove, o_cvsLngBtnClearAll);
  connect(o_cvsLngBtnAdd, &PrefsIconButton::Activated, this, &frmPreferences::ShowLanguagePicker);
  connect(o_cvsLngBtnRemove, &PrefsIconButton::Activated, this, &frmPreferences::RemoveLanguage);
  // Clear all empties the list and then writes the empty list back.
  connect(o_cvsLngBtnClearAll, &PrefsIconButton::Activated, this, [this] {
    o_lbxLngLangPriorities->clear();
    UpdPrefLanguages();
  });
}

void frmPreferences::CreateWatchFoldersPage(QWidget *page)
{
  o_lbxWatchFolders = List(page, "lbxWatchFolders", 1, Loc::kPrefsWatchFolders(), {16, 32, 548, 130});
  o_lblWatchTxt01 =
    PrefsLayout::Label(page, "lblWatchTxt01", Loc::kPrefsWatchFolders() + QLatin1Char(':'), {16, 8, 548, 20});
  o_cvsWatchBtnRemove =
    IconButton(page, "cvsWatchBtnRemove", Glyph::Minus, Loc::kGenRemoveItem(), {36, 168, 18, 16});
  o_cvsWatchBtnAdd =
    IconButton(page, "cvsWatchBtnAdd", Glyph::Plus, Loc::kGenAdd() + QStringLiteral("..."), {16, 168, 18, 16});
  o_btnWatchOk = MakeOkButton(page, "btnWatchOk", 200);
  o_cbWatchEnable = PrefsLayout::Check(page, "cbWatchEnable", Loc::kGenEnable(), {66, 166, 406, 20});
  o_cvsWatchBtnClearAll =
    IconButton(page, "cvsWatchBtnClearAll", Glyph::Cross, Loc::kGenClearAll(), {546, 168, 18, 16});

  // Filling does not call UpdWatchFolders, so showing the stored folders writes nothing back.
  FillWatchFolders();
  PrefsLayout::BindSwitch(o_cbWatchEnable, Globals::bGlbWatchFoldersEnable);
  // A click shows the whole path, which the list may cut; the next move of
  // the pointer takes it away. The contextual click shows nothing.
  o_lbxWatchFolders->fnCellClick = [](QTreeWidgetItem *item, int column, bool contextual) {
    if (!contextual)
      KxMouseTip::Show(item->text(column), 0);
  };
  o_lbxWatchFolders->fnMouseMove = [] { KxMouseTip::Hide(); };
  GiveButtonKeys(o_lbxWatchFolders, o_cvsWatchBtnAdd, o_cvsWatchBtnRemove, o_cvsWatchBtnClearAll);
  connect(o_cvsWatchBtnAdd, &PrefsIconButton::Activated, this, &frmPreferences::AddWatchFolder);
  connect(o_cvsWatchBtnRemove, &PrefsIconButton::Activated, this, [this] {
    // An empty list does nothing. RemoveSelectedRow also does nothing when no row is selected.
    if (o_lbxWatchFolders->topLevelItemCount() == 0)
      return;
    RemoveSelectedRow(o_lbxWatchFolders);
    UpdWatchFolders();
  });
  connect(o_cvsWatchBtnClearAll, &PrefsIconButton::Activated, this, [this] {
    o_lbxWatchFolders->clear();
    UpdWatchFolders();
  });
}

// ---- languages ----------------------------------------------------------------------

void frmPreferences::FillLanguages()
{
  // The stored codes are matched against the supported languages. The count label is set after all
  // rows are in.
  for (const LanguageRow &row : LanguageListRules::RowsForCodes(Globals::sGlbSearchLangs, Globals::oGlbSupportedLangs))
    o_lbxLngLangPriorities->AddRow({row.name, row.nativeName}, row.code);
  PrefsLayout::SetText(o_lblLngCount, LanguageListRules::CountText(o_lbxLngLangPriorities->topLevelItemCount()));
  // When rows exist but none is selected, the first is selected. Through the connected selection
  // signal, this writes the list back.
  if (o_lbxLngLangPriorities->topLevelItemCount() > 0 && o_lbxLngLangPriorities->SelectedRow() < 0)
    o_lbxLngLangPriorities->SelectRow(0);
}

void frmPreferences::UpdPrefLanguages()
{
  const QList<LanguageRow> rows = RowsOf(o_lbxLngLangPriorities);
  // The list is written back in its shown order. The default list is handed to the rules along
  // with it.
  Globals::sGlbSearchLangs = LanguageListRules::WrittenBack(rows, Globals::sGlbSearchLangsDefault);
  PrefsLayout::SetText(o_lblLngCount, LanguageListRules::CountText(rows.size()));
}

void frmPreferences::RemoveLanguage()
{
  if (o_lbxLngLangPriorities->topLevelItemCount() == 0)
    return;
  RemoveSelectedRow(o_lbxLngLangPriorities);
  UpdPrefLanguages();
}

// Removes the selected row, if any, and selects the row that took its place
// or else the new last row.
void frmPreferences::RemoveSelectedRow(PrefsListBox *list)
{
  // SelectedRow gives -1 when nothing is selected, and then nothing is removed.
  const int selected = list->SelectedRow();
  if (selected < 0)
    return;
  // takeTopLevelItem detaches the item from the tree, and delete then frees it.
  delete list->takeTopLevelItem(selected);
  // For example, removing row 1 of 3 leaves 2 rows and selects row 1, the former row 2. Removing
  // row 2 of 3 selects the new last row, 1.
  const int next = LanguageListRules::SelectionAfterRemove(selected, list->topLevelItemCount());
  if (next >= 0)
    list->SelectRow(next);
}

void frmPreferences::ShowLanguagePicker()
{
  frmLanguages::instance(this)->ShowPicker();
}

QStringList frmPreferences::ChosenLanguageCodes() const
{
  // The codes keep the list's order, taken from each row's tag.
  QStringList codes;
  for (const LanguageRow &row : RowsOf(o_lbxLngLangPriorities))
    codes << row.code;
  return codes;
}

void frmPreferences::AddLanguageRows(const QList<LanguageRow> &rows)
{
  // The rows go to the end in the given order, with no check against rows already listed. The list
  // is written back once, after all are added.
  for (const LanguageRow &row : rows)
    o_lbxLngLangPriorities->AddRow({row.name, row.nativeName}, row.code);
  UpdPrefLanguages();
}

// ---- watch folders --------------------------------------------------------------------

void frmPreferences::FillWatchFolders()
{
  // The folders are sorted once, when filled. Folders added later go to the end unsorted.
  for (const QString &folder : PanelReach::WatchFolders(HostPanels()))
    o_lbxWatchFolders->AddRow({folder});
  o_lbxWatchFolders->sortItems(0, Qt::AscendingOrder);
}

void frmPreferences::UpdWatchFolders()
{
  QStringList folders;
  // The shown order and the text of column 0 become the stored folder list.
  for (int row = 0; row < o_lbxWatchFolders->topLevelItemCount(); ++row)
    folders << o_lbxWatchFolders->topLevelItem(row)->text(0);
  PanelReach::SetWatchFolders(HostPanels(), folders);
}

void frmPreferences::AddWatchFolder()
{
  const QString folder = FolderDialog(this);
  if (folder.isEmpty())
    return;
  // The new folder goes to the end of the list and is written back at once.
  o_lbxWatchFolders->AddRow({folder});
  UpdWatchFolders();
}

void frmPreferences::GiveButtonKeys(PrefsListBox *list, PrefsIconButton *add, PrefsIconButton *remove,
                                    PrefsIconButton *clear)
{
  // The buttons take no focus; the list's keys do what their clicks do.
  for (PrefsIconButton *button : {add, remove, clear})
    DrawnControlAccessible::SetKeys(button, QKeySequence(button == add   ? QKeyCombination(Qt::Key_Plus)
                                                         : button == clear ? CanvasButton::kClearListKeys
                                                                           : QKeyCombination(Qt::Key_Delete)));
  // The clear combination is tested first, as a whole key combination. The other keys are matched
  // by key code or typed text.
  list->fnKeyDown = [add, remove, clear](QKeyEvent *event) {
    const QString text = event->text();
    PrefsIconButton *button = nullptr;
    if (event->keyCombination() == CanvasButton::kClearListKeys)
      button = clear;
    else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Minus
             || text == QLatin1String("-"))
      button = remove;
    else if (event->key() == Qt::Key_Plus || text == QLatin1String("+"))
      button = add;
    // Activated is emitted as a click would, so the same connected handlers run.
    if (button)
      emit button->Activated();
    // The return value reports whether the key matched one of the three buttons.
    return button != nullptr;
  };
}
