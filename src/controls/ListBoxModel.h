// The common part of the models behind every ListBox (queues, result lists,
// previews, suggestions): four columns whose headings the page writes, and
// rows counted by the list itself.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class ListBoxModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  static constexpr int kColumns = 4;

  using QAbstractTableModel::QAbstractTableModel;

  virtual int Count() const = 0;

  void SetHeading(int column, const QString &text);
  // The first heading while a drop or walk is counted: "Scanning Files (n)".
  void ShowScanning(qint64 count);
  QString Heading(int column) const { return sHeadings.value(column); }
  // The columns the list shows, counted from the first: the ones past the
  // last shown hold nothing and are left out, so that assistive technology
  // meets no column, and no heading, that the eye does not. The list sets it
  // from its widths.
  void SetShownColumns(int count);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QStringList sHeadings{QString(), QString(), QString(), QString()};
  int iShownColumns = kColumns;
};
