// The calculator face (MainPanel): the maker's label, the power and angle switches with their
// labels, and the 30 keys with their F and K legends.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QSlider>
#include <array>

class QLabel;
class TKeyPictures;
class TShownPictures;

// A key: the ordinary push-button look with its face picture centred (2-pixel margin).
class TKeyButton : public QPushButton {
  Q_OBJECT
 public:
  TKeyButton(int tag, QWidget* parent);
  int Tag() const { return tag_; }
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int tag_;
  QPixmap picture_;
};

// The power and angle switches: sliders that wear a ring in the highlight colour while they
// have the keyboard focus, so that an arrow key never moves one unseen.
class TSwitch : public QSlider {
  Q_OBJECT
 public:
  explicit TSwitch(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TCalculatorFace : public QFrame {
  Q_OBJECT
 public:
  static constexpr int Columns = 5, Rows = 6;

  TCalculatorFace(const TKeyPictures& pictures, QWidget* parent);

  // Key and legend tables, [column][row]; a legend is null where the key has none.
  const std::array<std::array<TKeyButton*, Rows>, Columns>& Keys() const { return keys_; }
  const std::array<std::array<QLabel*, Rows>, Columns>& YImages() const { return yImages_; }
  const std::array<std::array<QLabel*, Rows>, Columns>& BImages() const { return bImages_; }
  TKeyButton* Key(int tag) const { return keys_[tag % Columns][tag / Columns]; }

  // Shows these faces and legends on the keys (after a change of the key notation).
  void ShowPictures(const TShownPictures& shown);
  // Names of the keys, legends and switches for assistive tools.
  void NameForAssistiveTools();

  QLabel* Label1() const { return label1_; }  // "ЛУМИРА   КВ 27"
  QLabel* Label2() const { return label2_; }  // "Вкл"
  QLabel* Label3() const { return label3_; }  // "Г"
  QLabel* Label4() const { return label4_; }  // "ГРД"
  QLabel* Label5() const { return label5_; }  // "Р"
  // Label6..Label10: " a " .. " e "
  const std::array<QLabel*, 5>& RegisterLabels() const { return registerLabels_; }
  QSlider* OnTrackBar() const { return onTrackBar_; }
  QSlider* DegRadTrackBar() const { return degRadTrackBar_; }

 signals:
  // A key was clicked; carries its Tag.
  void KeyClicked(int tag);
  // The bare surface of the face was clicked (not a key, switch, label or legend).
  void BareFaceClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateKeys(const TKeyPictures& pictures);
  bool pressed_on_bare_ = false;
  // The face's controls, made by the constructor.
  std::array<std::array<TKeyButton*, Rows>, Columns> keys_{};
  std::array<std::array<QLabel*, Rows>, Columns> yImages_{};
  std::array<std::array<QLabel*, Rows>, Columns> bImages_{};
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  std::array<QLabel*, 5> registerLabels_{};
  QSlider* onTrackBar_ = nullptr;
  QSlider* degRadTrackBar_ = nullptr;
};
