// The calculator's questions and error messages as the window shows them: message boxes.
#pragma once

#include <QString>

#include "dialogs.h"

class QWidget;

// The real boxes (QMessageBox). Yes/No read «Да»/«Нет» once Qt's Russian translation is loaded.
class TMessageBoxDialogs : public TDialogs {
 public:
  explicit TMessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  bool Ask(const QString& text, const QString& caption) override;
  TSaveAnswer AskSaveChanges(const QString& text, const QString& caption) override;
  QString AskSaveName(const QString& caption, const QString& proposed,
                      const QString& filter) override;
  QString AskOpenName(const QString& caption, const QString& folder,
                      const QString& filter) override;
  void ShowError(const QString& text, const QString& caption) override;

 private:
  QWidget* parent_;
};
