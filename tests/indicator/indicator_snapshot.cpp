// Draws the twelve cells as the window places them, three times: a negative number with an
// exponent, the error word and a programming display; writes the PNG named on the command
// line and prints what each row reads. An optional second argument enlarges the picture by a
// whole factor, pixel for pixel, for looking at it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "indicator_text.h"
#include "seg_indi.h"

namespace {

constexpr int kCellW = 18, kCellH = 29, kLeft = 4, kStep = 17, kTop = 9;
constexpr int kPanelW = kLeft + kStep * 11 + kCellW + kLeft, kPanelH = kTop + kCellH + kTop;

class Panel : public QWidget {
 public:
  Panel() {
    resize(kPanelW, kPanelH);
    for (int i = 0; i < 12; ++i) {
      cells[static_cast<size_t>(i)] = std::make_unique<TSegIndi>(this);
      cells[static_cast<size_t>(i)]->setGeometry(kLeft + kStep * i, kTop, kCellW, kCellH);
    }
  }
  std::array<std::unique_ptr<TSegIndi>, 12> cells;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Button));
  }
};

uint32_t Rgb(const QColor& c) { return static_cast<uint32_t>(c.rgb()) & 0xFFFFFFu; }

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if (argc < 2 || argc > 3 || scale < 1 || scale > 16) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [SCALE 1..16]\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  QImage out(kPanelW, kPanelH * 3, QImage::Format_RGB32);
  QPainter painter(&out);
  for (int row = 0; row < 3; ++row) {
    TCalcEngine engine;
    TIndicatorDriver driver(engine);
    Panel panel;
    const QPalette pal = panel.palette();
    const uint32_t face = Rgb(pal.color(QPalette::Button));
    const uint32_t caption = Rgb(pal.color(QPalette::Highlight));
    TIndicatorDriver::Cells cells{};
    for (int i = 0; i < 12; ++i) {
      SegmentCell& c = panel.cells[static_cast<size_t>(i)]->Cell();
      c.SetOffPenColor(face);
      c.SetOffBrushColor(face | 0x0F0F0F);
      c.SetOnBrushColor(caption);
      c.SetOnPenColor(caption & 0xF0F0F0);
      cells[static_cast<size_t>(i)] = &c;
    }
    driver.Attach(cells);
    if (row == 0) {
      engine.X = -1.2345678e-12;
      engine.XToDisplay();
    } else if (row == 1) {
      engine.X = -7;
      engine.Error = 1;
    } else {
      engine.ProgMode = 1;
      engine.PC = 17;
      engine.Prog[14] = 0x5A;
      engine.Prog[15] = 0x4C;
      engine.Prog[16] = 0x0E;
    }
    driver.Refresh();
    std::printf("%s\n", IndicatorText(driver).c_str());
    painter.drawImage(0, kPanelH * row, panel.grab().toImage());
  }
  painter.end();
  if (scale > 1)
    out = out.scaled(out.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!out.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
