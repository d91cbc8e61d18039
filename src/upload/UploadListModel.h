// The Upload list: one row per subtitle file, in the order the files were
// added. A row carries its state code, the state's text (or, for an error,
// the message; the hover tip and the status strip show it) and, once the
// queue driver has taken it up, its upload item. The texts are set with the
// state, never while painting.
//
// Columns: 0 the file name, 1 the state badge (painted), 2 hidden.
#pragma once

#include "controls/FileQueueModel.h"
#include "controls/StatusBadge.h"
#include "controls/StatusStrip.h"
#include "state/records/structUpload.h"

#include <QString>

#include <memory>
#include <optional>

// The state's text, or the error's message, is the help tag of column 2.
struct UploadListRow : FileQueueRow
{
  std::shared_ptr<structUpload> oItem;  // the row's upload item, from state 5 on
};

class UploadListModel : public FileQueueModel<UploadListRow>
{
  Q_OBJECT
public:
  enum Status : qint64 {
    kQueued = 0,
    kSearching = 5,
    kChecking = 10,
    kNeedsVideo = 20,
    kTrying = 30,
    kWaitingImdb = 40,
    kWaiting = 50,
    kApproved = 60,
    kUploading = 65,
    kUploaded = 70,
    kCancelled = 80,
    kError = 83,
    kNoResults = 86,
    kExistsTried = 98,
    kExists = 99,
  };

  explicit UploadListModel(QObject *parent = nullptr);

  int columnCount(const QModelIndex &parent = {}) const override;

  // The localized text of a state; empty for the error state (its text is
  // the message) and for codes outside the table.
  static QString StatusText(qint64 status);
  // The badge of a state; none for codes outside the table.
  static std::optional<StatusBadge::Glyph> Badge(qint64 status);
  // The status strip's colours of a state (no band outside the table).
  static StatusStrip::Style StripStyle(qint64 status);
  // The end states that Clean Up removes.
  static bool IsFinished(qint64 status);

  // Appends a row at state 0; returns its index.
  int Append(const QString &path);

  // Sets the state and, for a state of the table but the error, its text;
  // another code keeps the text the row had.
  void SetStatus(int row, qint64 status);
  // State 83 with the message as its text.
  void SetError(int row, const QString &message);
  void SetItem(int row, std::shared_ptr<structUpload> item);
  // The row whose item that is, or -1.
  int FindItem(const structUpload *item) const;
};
