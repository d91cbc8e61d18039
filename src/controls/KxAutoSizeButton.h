// A push button as wide as its caption needs, so that a localized caption of
// any length fits. Setting kxText sizes, places and captions the button:
//
//   auto *btn = new KxAutoSizeButton(panel);
//   btn->setGeometry(388, 20, 140, 24);
//   btn->kxMinimumWidth = 140;
//   btn->kxAutoSizeLock = 1; // keep the right edge
//   btn->setKxText(Loc::kGenSelectVideos());
//
// Its clicks arrive through QPushButton::clicked.
#pragma once

#include <QPushButton>

class KxAutoSizeButton : public QPushButton
{
  Q_OBJECT

public:
  explicit KxAutoSizeButton(QWidget *parent = nullptr);

  // 1: the right edge stays put when the width changes; else the left edge.
  qint64 kxAutoSizeLock = 0;
  // Extra width in pixels added to the measured caption.
  qint64 kxMargin = 0;
  // The least width Update gives the button.
  qint64 kxMinimumWidth = 0;

  QString kxText() const { return mkxText; }
  // Stores the caption and runs Update.
  void setKxText(const QString &text);

  // Sizes, places and captions the button from kxText; does nothing while
  // kxText is empty.
  void Update();
  // Width in pixels of kxText in the button's font name and size (not its
  // style), rounded up.
  qint64 GetWidth() const;

signals:
  // Raised once, when the button is first shown, after its own Update.
  void Open();

protected:
  void showEvent(QShowEvent *event) override;

private:
  QString mkxText;
  bool bOpened = false;
};
