#include "calculator_face.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "key_pictures.h"
#include "shown_pictures.h"

TKeyButton::TKeyButton(int tag, QWidget* parent) : QPushButton(parent), tag_(tag) {
  setObjectName(QStringLiteral("Key%1").arg(tag));
  // The keys never take the keyboard focus: PC keys go to the window, not to a key.
  setFocusPolicy(Qt::NoFocus);
}

void TKeyButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TKeyButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  opt.text.clear();
  opt.icon = QIcon();
  p.drawControl(QStyle::CE_PushButtonBevel, opt);
  if (picture_.isNull()) return;
  const QSize logical = picture_.deviceIndependentSize().toSize();
  QPoint at((width() - logical.width()) / 2, (height() - logical.height()) / 2);
  if (isDown()) at += QPoint(1, 1);
  p.drawPixmap(at, picture_);
}

namespace {

QLabel* MakeLabel(const QString& text, int x, int y, QWidget* parent, const char* name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->move(x, y);
  l->adjustSize();
  return l;
}

QSlider* MakeSwitch(int maximum, int value, const QRect& geometry, QWidget* parent,
                    const char* name) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(0, maximum);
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
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);

  Label1 = MakeLabel(QStringLiteral("ЛУМИРА   КВ 27"), 23, 16, this, "Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  Label1->setFont(bold);
  Label1->setGeometry(23, 16, 168, 16);
  {
    // Grey text (clGrayText): the Disabled Text role of the palette.
    QPalette pal = Label1->palette();
    // (the face's labels draw in ButtonText, as the face is button-coloured)
    const QColor grey = pal.color(QPalette::Disabled, QPalette::Text);
    pal.setColor(QPalette::WindowText, grey);
    pal.setColor(QPalette::ButtonText, grey);
    Label1->setPalette(pal);
  }

  OnTrackBar = MakeSwitch(1, 1, QRect(24, 56, 25, 17), this, "OnTrackBar");
  Label2 = MakeLabel(QStringLiteral("Вкл"), 48, 56, this, "Label2");
  Label5 = MakeLabel(QStringLiteral("Р"), 128, 56, this, "Label5");
  Label4 = MakeLabel(QStringLiteral("ГРД"), 144, 40, this, "Label4");
  Label3 = MakeLabel(QStringLiteral("Г"), 176, 56, this, "Label3");
  DegRadTrackBar = MakeSwitch(2, 0, QRect(136, 56, 41, 17), this, "DegRadTrackBar");

  static const int regPlaces[5][2] = {{58, 322}, {99, 322}, {139, 322}, {180, 322}, {201, 264}};
  static const char* regNames[5] = {"Label6", "Label7", "Label8", "Label9", "Label10"};
  for (int i = 0; i < 5; ++i) {
    const QString text = QStringLiteral(" %1 ").arg(QChar(u'a' + i));
    RegisterLabels[i] = MakeLabel(text, regPlaces[i][0], regPlaces[i][1], this, regNames[i]);
  }

  CreateKeys(pictures);
}

void TCalculatorFace::CreateKeys(const TKeyPictures& pictures) {
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      auto* key = new TKeyButton(c + Columns * r, this);
      key->setGeometry(10 + 40 * c, 100 + 40 * r, 32, 22);
      key->SetPicture(pictures.Picture(PictureName('M', c, r)));
      connect(key, &QPushButton::clicked, this, [this, key] { emit KeyClicked(key->Tag()); });
      Keys[c][r] = key;

      const QString yName = PictureName('Y', c, r);
      if (!pictures.Exists(yName)) continue;  // no F legend: no K legend either
      auto* y = new QLabel(this);
      y->setObjectName(yName);
      y->setPixmap(pictures.Picture(yName));
      y->adjustSize();
      YImages[c][r] = y;
      const QString bName = PictureName('B', c, r);
      if (pictures.Exists(bName)) {
        auto* b = new QLabel(this);
        b->setObjectName(bName);
        b->setPixmap(pictures.Picture(bName));
        b->adjustSize();
        b->move(24 + 40 * c, 89 + 40 * r);
        BImages[c][r] = b;
        y->move(6 + 40 * c, 89 + 40 * r);
      } else {
        y->move(15 + 40 * c, 89 + 40 * r);
      }
    }
  }
}

void TCalculatorFace::ShowPictures(const TShownPictures& shown) {
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      Keys[c][r]->SetPicture(shown.Face(c, r));
      if (YImages[c][r]) YImages[c][r]->setPixmap(shown.Picture(listing::GlyphKind::FLegend, c, r));
      if (BImages[c][r]) BImages[c][r]->setPixmap(shown.Picture(listing::GlyphKind::KLegend, c, r));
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
  const bool click = pressed_on_bare_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint()) &&
                     childAt(event->position().toPoint()) == nullptr;
  pressed_on_bare_ = false;
  if (click) emit BareFaceClicked();
  QFrame::mouseReleaseEvent(event);
}
