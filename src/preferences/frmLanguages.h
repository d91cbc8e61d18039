// The language picker: the catalogue's languages that the preferred list
// does not hold yet, narrowed by the prefix typed into its filter field. Add
// (or a double click) appends the selected languages, in list order, to the
// preferences window's list; Cancel closes it without a change. One picker
// exists at a time, shown over the preferences window without blocking it.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class frmPreferences;

class frmLanguages : public QDialog
{
  Q_OBJECT
public:
  // The one picker of that preferences window, built on first use.
  static frmLanguages *instance(frmPreferences *preferences);
  static bool hasInstance();

  // Fills the list afresh and shows the picker.
  void ShowPicker();
  // The list's rows from the catalogue, the chosen languages and the prefix.
  void FillLanguages();
  // Appends the selected rows to the preferred list and closes the picker.
  void AddLanguages();

  QLineEdit *txtFilter() const { return m_filter; }
  QTreeWidget *lbxLanguages() const { return m_list; }
  QPushButton *btnAdd() const { return m_add; }
  QPushButton *btnCancel() const { return m_cancel; }

private:
  explicit frmLanguages(frmPreferences *preferences);

  frmPreferences *m_preferences;
  QLineEdit *m_filter = nullptr;
  QTreeWidget *m_list = nullptr;
  QPushButton *m_add = nullptr;
  QPushButton *m_cancel = nullptr;
};
