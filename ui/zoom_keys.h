// The zoom keys: Ctrl with =, +, − or 0 anywhere in the window, and Ctrl+wheel over it.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class TZoomKeys : public QObject {
  Q_OBJECT
 public:
  // Watches the window's platform window and `face` (whose switches would take the wheel).
  // `mapped` tells whether the PC key map presses a calculator key with a hot-key value: the
  // very Ctrl combination recorded in the map keeps its key from zooming. Create it after the
  // window's other key filters, so that it sees the keys first.
  TZoomKeys(QWidget& window, QWidget& face, std::function<bool(int hotKey)> mapped);

 signals:
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ZoomKey(QKeyEvent* e);

  QObject* handle_;
  QWidget& face_;
  std::function<bool(int hotKey)> mapped_;
};
