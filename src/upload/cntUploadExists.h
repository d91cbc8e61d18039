// The Upload page's pane for a subtitle that was uploaded or that the
// service already has: the address of its page on the service, which Open
// Page opens in the browser and Copy URL puts on the clipboard. It takes the
// details pane's place for items in states 70, 98 and 99.
//
// The address field takes no typing, and each refresh writes it (an item
// without an address empties it), so the buttons never act on the address
// of another subtitle.
#pragma once

#include <QWidget>

class KxAutoSizeButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class cntUpload;

class cntUploadExists : public QWidget
{
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 534;
  static constexpr int kDesignHeight = 94;
  // The tip shown when the address went to the clipboard.
  static constexpr const char *kCopiedTip = "URL Copied to Clipboard";

  cntUploadExists(cntUpload &page, QWidget *parent);

  QGroupBox *gbSubtitle() const { return m_gbSubtitle; }
  QLabel *lblSubUrlTxt() const { return m_lblSubUrlTxt; }
  QLineEdit *txtSubUrl() const { return m_txtSubUrl; }
  KxAutoSizeButton *btnLaunchURL() const { return m_btnLaunchURL; }
  KxAutoSizeButton *btnCopyURL() const { return m_btnCopyURL; }

  // Shows this pane in the details pane's place with the selected item's
  // page address; nothing changes while no row is selected.
  void UpdUploadDetails();

  void btnLaunchURL_Action();
  void btnCopyURL_Action();

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The address field's guard: true when the event is swallowed.
  bool txtSubUrl_Event(QEvent *event);
  void PutCaretAtEnd(Qt::FocusReason reason);
  KxAutoSizeButton *MakeButton(const char *name, const QString &text, int left, int lock);

  cntUpload &m_page;
  QGroupBox *m_gbSubtitle = nullptr;
  QLabel *m_lblSubUrlTxt = nullptr;
  QLineEdit *m_txtSubUrl = nullptr;
  QString m_sAddress;
  KxAutoSizeButton *m_btnLaunchURL = nullptr;
  KxAutoSizeButton *m_btnCopyURL = nullptr;
};
