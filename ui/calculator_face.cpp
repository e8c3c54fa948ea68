/*
 * Builds and paints the calculator's front panel. The constructor places the labels and the two
 * sliders, then creates a grid of keys whose tags run row by row, with legend labels where
 * pictures exist for them. A key click is passed on as one signal carrying the tag, and a left
 * click on the empty surface gives another signal, worked out from a press and release pair. The
 * pictures and the accessible names are set by separate passes over the same grid, which skip the
 * null legend entries. Widgets belong to their Qt parent, so nothing here deletes them.
 */
#include "calculator_face.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "accessibility.h"
#include "face_table.h"
#include "key_pictures.h"
#include "key_table.h"
#include "shown_pictures.h"

TKeyButton::TKeyButton(int tag, QWidget* parent) : QPushButton(parent), tag_(tag) {
  setObjectName(QStringLiteral("Key%1").arg(tag));
  // The keys never take the keyboard focus: PC keys go to the window, not to a key.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
}

// Repainting is only scheduled here; the picture is drawn at the next paint event, so several
// calls in a row cost one repaint.
void TKeyButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

// Paints in layers, and the order matters: the style's bevel first, then the pressed shade, the
// picture and the hover ring, each over what came before.
void TKeyButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  opt.text.clear();
  opt.icon = QIcon();
  p.drawControl(QStyle::CE_PushButtonBevel, opt);
  const QColor highlight = palette().color(QPalette::Highlight);
  // A pressed key sinks: a shade over its face and the picture a pixel down and right.
  const int unit = qMax(1, height() / 22);
  // The shade stops one unit short of the edge, leaving the bevel's rim visible. The unit grows
  // with the key: a height of 44 gives 2, and anything below 44 gives 1.
  const QRect inner = rect().adjusted(unit, unit, -unit, -unit);
  if (isDown()) p.fillRect(inner, QColor(0, 0, 0, 48));
  if (!picture_.isNull()) {
    // Measured in logical pixels, because a pixmap with a device pixel ratio of 2 and 60 pixels
    // across covers only 30 of the widget's. In a key 40 wide it then starts at (40 - 30) / 2 = 5.
    const QSizeF logical = picture_.deviceIndependentSize();
    QPoint at(qRound((width() - logical.width()) / 2), qRound((height() - logical.height()) / 2));
    if (isDown()) at += QPoint(unit, unit);
    p.drawPixmap(at, picture_);
  }
  // The key under the mouse wears a ring in the highlight colour.
  if (underMouse() && isEnabled()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(highlight, 2 * unit));
    p.setBrush(Qt::NoBrush);
    // The pen is two units wide and centred on its path, so an inset of one unit puts the ring's
    // outer edge exactly on the key's border instead of clipping it.
    p.drawRoundedRect(QRectF(rect()).adjusted(unit, unit, -unit, -unit), 2 * unit, 2 * unit);
  }
}

TSwitch::TSwitch(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

// The slider paints itself first, so that the ring lies on top of it.
void TSwitch::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = qMax(1.0, height() / 9.0);
  p.setPen(QPen(palette().color(QPalette::Highlight), w));
  // Insetting by half the pen width keeps the whole stroke inside the widget: at height 27 the pen
  // is 3 wide and the path runs 1.5 from the edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 2 * w, 2 * w);
}

namespace {

// The size is fitted to the text in the font of this moment; a caller that changes the font
// afterwards has to size the label again.
QLabel* MakeLabel(const QString& text, int x, int y, QWidget* parent, const char* name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->move(x, y);
  l->adjustSize();
  return l;
}

QSlider* MakeSwitch(int maximum, int value, const QRect& geometry, QWidget* parent,
                    const char* name) {
  auto* s = new TSwitch(parent);
  s->setObjectName(QString::fromLatin1(name));
  // The range comes before the value, since a slider clamps its value to the range in force.
  // Nothing is connected yet, so the starting value notifies no slot outside.
  s->setRange(0, maximum);
  // A page step of 1 replaces Qt's default of 10, which would jump from one end of these short
  // ranges to the other.
  s->setPageStep(1);
  s->setSingleStep(1);
  s->setValue(value);
  s->setTickPosition(QSlider::NoTicks);
  s->setGeometry(geometry);
  return s;
}

}  // namespace

TCalculatorFace::TCalculatorFace(const TKeyPictures& pictures, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("MainPanel"));
  // The face takes the keyboard focus (at start and by a click on it), so that arrow keys
  // move no switch by accident; Tab goes on from it to the switches.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);

  auto makeLabel = [this](const face::TLabel& l, const char* name) {
    return MakeLabel(QString::fromUtf8(l.Text), l.X, l.Y, this, name);
  };
  label1_ = makeLabel(face::MakerLabel, "Label1");
  QFont bold = label1_->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  label1_->setFont(bold);
  // Replaces the size MakeLabel fitted to the former font.
  label1_->setGeometry(face::MakerLabel.X, face::MakerLabel.Y, 168, 16);
  {
    // Grey text (clGrayText): the Disabled Text role of the palette.
    QPalette pal = label1_->palette();
    // (the face's labels draw in ButtonText, as the face is button-coloured)
    const QColor grey = pal.color(QPalette::Disabled, QPalette::Text);
    pal.setColor(QPalette::WindowText, grey);
    pal.setColor(QPalette::ButtonText, grey);
    label1_->setPalette(pal);
  }

  auto rect = [](const face::TRect& r) { return QRect(r.X, r.Y, r.W, r.H); };
  // Two positions, 0 and 1, starting at 1; the angle switch below has three, 0 to 2, and starts at
  // 0.
  onTrackBar_ = MakeSwitch(1, 1, rect(face::PowerSwitch), this, "OnTrackBar");
  label2_ = makeLabel(face::PowerLabel, "Label2");
  label5_ = makeLabel(face::RadianLabel, "Label5");
  label4_ = makeLabel(face::GradLabel, "Label4");
  label3_ = makeLabel(face::DegreeLabel, "Label3");
  degRadTrackBar_ = MakeSwitch(2, 0, rect(face::AngleSwitch), this, "DegRadTrackBar");

  static const char* regNames[face::RegisterLabelCount] = {"Label6", "Label7", "Label8", "Label9",
                                                           "Label10"};
  for (int i = 0; i < face::RegisterLabelCount; ++i) {
    const QString text = QStringLiteral(" %1 ").arg(QChar(u'a' + i));
    registerLabels_[i] = MakeLabel(text, face::RegisterLabelPlace[i][0],
                                   face::RegisterLabelPlace[i][1], this, regNames[i]);
  }

  CreateKeys(pictures);
}

void TCalculatorFace::CreateKeys(const TKeyPictures& pictures) {
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      // Tags count along the rows: column 2 of row 3 gets 2 + 5 * 3 = 17, and Key(17) finds it
      // again as 17 % 5 = 2 and 17 / 5 = 3. Both formulas must change together.
      auto* key = new TKeyButton(c + Columns * r, this);
      const face::TRect place = face::KeyRect(c, r);
      key->setGeometry(place.X, place.Y, place.W, place.H);
      key->SetPicture(pictures.Picture(PictureName('M', c, r)));
      connect(key, &QPushButton::clicked, this, [this, key] { emit KeyClicked(key->Tag()); });
      keys_[c][r] = key;

      const QString yName = PictureName('Y', c, r);
      // Both table entries stay null here, which is why later passes test them before use.
      if (!pictures.Exists(yName)) continue;  // no F legend: no K legend either
      auto* y = new QLabel(this);
      y->setObjectName(yName);
      y->setPixmap(pictures.Picture(yName));
      y->adjustSize();
      yImages_[c][r] = y;
      const QString bName = PictureName('B', c, r);
      if (pictures.Exists(bName)) {
        auto* b = new QLabel(this);
        b->setObjectName(bName);
        b->setPixmap(pictures.Picture(bName));
        b->adjustSize();
        b->move(face::KLegendLeft(c), face::LegendTop(r));
        bImages_[c][r] = b;
        // The F legend is placed only once it is known whether a K legend shares the space above
        // the key, as its left edge depends on that.
        y->move(face::FLegendLeft(c, true), face::LegendTop(r));
      } else {
        y->move(face::FLegendLeft(c, false), face::LegendTop(r));
      }
    }
  }
}

// Only the pictures are exchanged: the legend labels keep the position and size CreateKeys gave
// them, and a key without a legend does not gain one.
void TCalculatorFace::ShowPictures(const TShownPictures& shown) {
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      keys_[c][r]->SetPicture(shown.Face(c, r));
      if (yImages_[c][r])
        yImages_[c][r]->setPixmap(shown.Picture(listing::GlyphKind::FLegend, c, r));
      if (bImages_[c][r])
        bImages_[c][r]->setPixmap(shown.Picture(listing::GlyphKind::KLegend, c, r));
    }
  }
}

void TCalculatorFace::mousePressEvent(QMouseEvent* event) {
  // Presses on labels and legends arrive here too (they ignore them); only the bare face counts.
  pressed_on_bare_ =
      event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr;
  QFrame::mousePressEvent(event);
}

void TCalculatorFace::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs both ends on the bare face: a press there that is released over a key or outside
  // the panel does not count.
  const bool click = pressed_on_bare_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint()) &&
                     childAt(event->position().toPoint()) == nullptr;
  // Cleared on the release of any button, so a right click made while the left button is held
  // cancels the click. It is also reset before the signal goes out.
  pressed_on_bare_ = false;
  if (click) emit BareFaceClicked();
  QFrame::mouseReleaseEvent(event);
}

void TCalculatorFace::NameForAssistiveTools() {
  for (int tag = 0; tag < keys::Count; ++tag) {
    // The same split of the tag as in Key(), with 5 standing for Columns; tag 29 is column 4, row
    // 5.
    const int c = tag % 5, r = tag / 5;
    Key(tag)->setAccessibleName(QString::fromUtf8(keys::Key(tag).Face.Standard));
    if (QLabel* y = yImages_[c][r])
      y->setAccessibleName(QStringLiteral("F ") + PictureText(PictureName('Y', c, r)));
    if (QLabel* b = bImages_[c][r])
      b->setAccessibleName(QStringLiteral("K ") + PictureText(PictureName('B', c, r)));
  }
  // tr() looks the text up at the time of the call, so these names follow the translator installed
  // then.
  onTrackBar_->setAccessibleName(tr("Выключатель Вкл"));
  degRadTrackBar_->setAccessibleName(tr("Единицы угла"));
  degRadTrackBar_->setAccessibleDescription(tr("Р, ГРД, Г"));
  setAccessibleName(tr("Клавиатура калькулятора"));
}
