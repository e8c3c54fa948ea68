// Zoom of the whole window, 100 % to 300 % in steps of 25 %: the 100 % layout multiplied.
// Every placed widget's geometry and font are kept as they were built at 100 % and multiplied,
// the style's sizes (frames, slider handles, scroll bars, check marks) are multiplied with them,
// and what the window paints itself (pictures, segments, the listing) reads the zoom and paints
// at that resolution. The zoom is remembered in the program's own configuration file, since
// the settings file's format is fixed.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QWidget;
struct TConfigRead;

namespace zoom {

constexpr qreal Min = 1.0, Max = 3.0, Step = 0.25;
constexpr int Steps = 9;  // 100, 125 … 300 %

// Within Min..Max, on a step.
qreal Snapped(qreal zoom);

// A length or a rectangle of the 100 % layout at this zoom. A rectangle's edges are each
// rounded, so that neighbouring controls keep touching or overlapping as they did.
int Scaled(int length, qreal zoom);
QRect Scaled(const QRect& rect, qreal zoom);

// The zoom of the window a widget stands in (its own or a parent's "qv27Zoom" property), 1
// outside a zoomed window.
qreal Of(const QWidget* widget);
constexpr const char* Property = "qv27Zoom";

// The program's own configuration file: ~/.config/qv27/qv27.conf (XDG_CONFIG_HOME honoured),
// read and written as config_check.h has it (these four are defined there).
QString ConfigPath();
// The zoom remembered in the file as read (config_check.h); nothing when none was (the first
// start), 1 for a damaged value.
std::optional<qreal> RememberedIn(const TConfigRead& conf);
// The same read from the file now, 1 when none is.
qreal Remembered();
// Writes it into the file, the file's other lines kept; a file that cannot be read (a pipe, too
// large, not a settings file) is left as it is.
void Remember(qreal zoom);
// The window's top left corner on the desktop when it last closed; nothing before that.
std::optional<QPoint> RememberedPlace();
void RememberPlace(QPoint topLeft);

// The largest step up to `wanted` at which a window of `size` at 100 % fits into `available`;
// Min when none does.
qreal Fitting(qreal wanted, QSize size, QSize available);
// The zoom of the first start: the largest step whose window of `height` at 100 % takes at
// most 60 % of the available height, so that a large screen does not get a tiny window.
qreal ForFirstStart(int height, int availableHeight);
// `frame` moved the least distance that puts it inside `available` (its top left corner
// inside when it is larger).
QRect OnScreen(const QRect& frame, const QRect& available);

}  // namespace zoom

// The style of a zoomed window: the platform's style with every size it measures multiplied.
class TZoomStyle : public QProxyStyle {
  Q_OBJECT
 public:
  TZoomStyle();
  void SetZoom(qreal zoom) { zoom_ = zoom; }
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  // The line edit's clear button is a bitmap in the platform's style; here it is painted at
  // every size it may be shown at.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  // Spin boxes and combo boxes: the platform's style draws their arrows at a fixed size, so
  // they are laid out and drawn as at 100 %, on a picture as dense as the zoom.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;

 private:
  bool DrawnAtOneHundred(ComplexControl control) const;
  mutable qreal zoom_ = 1.0;  // 1 while a control is drawn as at 100 %
};

// Keeps the 100 % geometry and fonts of a window's placed widgets and lays them out again at a
// zoom. Widgets placed by a layout or by their parent control (a scroll area's bars, a spin
// box's edit, a tab widget's pages) follow their parent and are left alone.
class TZoomer {
 public:
  // Takes the widgets under `root` as they stand now as the 100 % layout.
  void Record(QWidget* root);
  // Lays them out at this zoom, with `style` (zoomed already) on every widget under `root`.
  void Apply(QWidget* root, qreal zoom, TZoomStyle* style);
  // A window of the root's (a message box, a file dialog) takes the root's zoomed font and
  // style when it is about to show; nothing while the root has never been zoomed.
  void ApplyToDialog(QWidget* dialog, const QWidget* root, TZoomStyle* style) const;

 private:
  struct TBase {
    QPointer<QWidget> Widget;
    QRect Geometry;
    qreal FontPixels;  // 0: the font is inherited
    bool Placed;
    int LineWidth;  // of a panel drawn by the frame itself, 0 for others
  };
  std::vector<TBase> bases_;
  qreal rootFontPixels_ = 0;
  bool styled_ = false;
};
