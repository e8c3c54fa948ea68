// Dialogs that answer from a script, shared by the calculator and window tests. Every
// question and error must have been announced with ExpectAsk / ExpectError, in order; anything
// else fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <vector>

#include "dialogs.h"

class TScriptedDialogs : public TDialogs {
 public:
  struct Box {
    bool Question;
    QString Text;
    QString Caption;
    bool Answer;
  };

  void ExpectAsk(const QString& text, const QString& caption, bool answer) {
    script_.push_back({true, text, caption, answer});
  }
  void ExpectError(const QString& text, const QString& caption) {
    script_.push_back({false, text, caption, false});
  }

  bool Ask(const QString& text, const QString& caption) override {
    return Take(true, text, caption);
  }
  void ShowError(const QString& text, const QString& caption) override {
    Take(false, text, caption);
  }

  // Boxes that were announced but never shown.
  size_t Pending() const { return script_.size(); }
  const std::vector<Box>& Shown() const { return shown_; }

 private:
  bool Take(bool question, const QString& text, const QString& caption) {
    shown_.push_back({question, text, caption, false});
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected " << (question ? "question" : "error") << " box: \""
                    << text.toStdString() << "\" / \"" << caption.toStdString() << "\"";
      return false;
    }
    const Box box = script_.front();
    script_.pop_front();
    EXPECT_EQ(box.Question, question);
    EXPECT_EQ(box.Text.toStdString(), text.toStdString());
    EXPECT_EQ(box.Caption.toStdString(), caption.toStdString());
    return box.Answer;
  }

  std::deque<Box> script_;
  std::vector<Box> shown_;
};
