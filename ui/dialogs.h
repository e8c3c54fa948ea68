// Questions and error boxes of the window go through this one small object, so that tests can
// answer them from a script and fail on any question they did not expect.
#pragma once

#include <QString>

class QWidget;

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A question with the question icon and the buttons Yes and No; true for Yes.
  virtual bool Ask(const QString& text, const QString& caption) = 0;
  // An error with the error icon and the button OK.
  virtual void ShowError(const QString& text, const QString& caption) = 0;
};

// The real boxes (QMessageBox). Yes/No read «Да»/«Нет» once Qt's Russian translation is loaded.
class TMessageBoxDialogs : public TDialogs {
 public:
  explicit TMessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  bool Ask(const QString& text, const QString& caption) override;
  void ShowError(const QString& text, const QString& caption) override;

 private:
  QWidget* parent_;
};

// Installs Qt's own Russian translation of its standard buttons; false when it is not found.
bool LoadQtRussianTranslation();
