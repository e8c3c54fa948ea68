// Dialogs that answer from a script, shared by the calculator and window tests. Every
// question, save dialog and error must have been announced with ExpectAsk, ExpectSaveChanges,
// ExpectSaveName or ExpectError, in order; anything else fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <vector>

#include "dialogs.h"

class TScriptedDialogs : public TDialogs {
 public:
  enum class Kind { Question, SaveChanges, SaveName, OpenName, Error };
  struct Box {
    Kind What;
    QString Text;  // a save dialog: the name it proposes
    QString Caption;
    bool Answer = false;
    TSaveAnswer SaveAnswer = TSaveAnswer::Cancel;
    QString Name;  // a save dialog's answer: empty for cancelled
  };

  void ExpectAsk(const QString& text, const QString& caption, bool answer) {
    Box box = Unanswered(Kind::Question, text, caption);
    box.Answer = answer;
    script_.push_back(box);
  }
  // The unsaved-changes question naming `fileName` (empty: there is no current file).
  void ExpectSaveChanges(const QString& fileName, TSaveAnswer answer) {
    Box box = Unanswered(Kind::SaveChanges,
                         fileName.isEmpty() ? msg::SaveChanges() : msg::SaveChangesInto(fileName),
                         msg::ChangesNotSaved());
    box.SaveAnswer = answer;
    script_.push_back(box);
  }
  // A save dialog that proposes `proposed` (an empty text: whatever it proposes) and is
  // answered with `name` (empty: cancelled).
  void ExpectSaveName(const QString& caption, const QString& proposed, const QString& name) {
    Box box = Unanswered(Kind::SaveName, proposed, caption);
    box.Name = name;
    script_.push_back(box);
  }
  // An open dialog starting in `folder`, answered with `name` (empty: cancelled).
  void ExpectOpenName(const QString& caption, const QString& folder, const QString& name) {
    Box box = Unanswered(Kind::OpenName, folder, caption);
    box.Name = name;
    script_.push_back(box);
  }
  void ExpectError(const QString& text, const QString& caption) {
    script_.push_back(Unanswered(Kind::Error, text, caption));
  }

  bool Ask(const QString& text, const QString& caption) override {
    return Take(Kind::Question, text, caption).Answer;
  }
  TSaveAnswer AskSaveChanges(const QString& text, const QString& caption) override {
    return Take(Kind::SaveChanges, text, caption).SaveAnswer;
  }
  QString AskSaveName(const QString& caption, const QString& proposed, const QString&) override {
    return Take(Kind::SaveName, proposed, caption).Name;
  }
  QString AskOpenName(const QString& caption, const QString& folder, const QString&) override {
    return Take(Kind::OpenName, folder, caption).Name;
  }
  void ShowError(const QString& text, const QString& caption) override {
    Take(Kind::Error, text, caption);
  }

  // Boxes that were announced but never shown.
  size_t Pending() const { return script_.size(); }
  const std::vector<Box>& Shown() const { return shown_; }

 private:
  static const char* KindName(Kind k) {
    switch (k) {
      case Kind::Question:
        return "question";
      case Kind::SaveChanges:
        return "unsaved-changes question";
      case Kind::SaveName:
        return "save dialog";
      case Kind::OpenName:
        return "open dialog";
      case Kind::Error:
        return "error";
    }
    return "?";
  }

  static Box Unanswered(Kind what, const QString& text, const QString& caption) {
    Box box;  // No, Cancel, no name
    box.What = what;
    box.Text = text;
    box.Caption = caption;
    return box;
  }

  Box Take(Kind what, const QString& text, const QString& caption) {
    shown_.push_back(Unanswered(what, text, caption));
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected " << KindName(what) << ": \"" << text.toStdString() << "\" / \""
                    << caption.toStdString() << "\"";
      return Unanswered(what, text, caption);
    }
    const Box box = script_.front();
    script_.pop_front();
    EXPECT_STREQ(KindName(box.What), KindName(what));
    if (!(box.What == Kind::SaveName && box.Text.isEmpty())) {
      EXPECT_EQ(box.Text.toStdString(), text.toStdString());
    }
    EXPECT_EQ(box.Caption.toStdString(), caption.toStdString());
    return box;
  }

  std::deque<Box> script_;
  std::vector<Box> shown_;
};
