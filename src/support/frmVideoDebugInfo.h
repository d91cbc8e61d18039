// The video debug information window: the movie hash, ffprobe's report and,
// for MP4 files, MP4Box's listing of one video, gathered in the background
// while the window says it is reading. Copy puts the text on the clipboard;
// the mail link opens a message with it to the makers' support address.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class VideoDebugProbe;

class frmVideoDebugInfo : public QDialog
{
  Q_OBJECT
public:
  static constexpr QSize kWindowSize{640, 480};

  // The one window, created on first use.
  static frmVideoDebugInfo *instance();

  // Shows the window and starts reading the file; a reading underway is
  // given up.
  static void GetvideoDebugInfo(const QString &file);

  // The mail message with the window's text, subject "Video Debug Info".
  QUrl MailMessage() const;

  QPlainTextEdit *txtInfo = nullptr;
  QPushButton *btnCopy = nullptr;
  QLabel *lblMail = nullptr;
  VideoDebugProbe *oProbe = nullptr;

protected:
  // A closed window stops its reading.
  void hideEvent(QHideEvent *event) override;

private:
  frmVideoDebugInfo();
  void oProbe_Finished(const QString &text);
  void btnCopy_Action();
  void lblMail_LinkActivated();
};
