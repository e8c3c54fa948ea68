#include "message_box_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

bool TMessageBoxDialogs::Ask(const QString& text, const QString& caption) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

TSaveAnswer TMessageBoxDialogs::AskSaveChanges(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent_);
  box.setObjectName(QStringLiteral("SaveChangesBox"));
  QPushButton* save = box.addButton(msg::SaveButton(), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(msg::DiscardButton(), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(msg::CancelButton(), QMessageBox::RejectRole);
  save->setObjectName(QStringLiteral("SaveChangesSave"));
  discard->setObjectName(QStringLiteral("SaveChangesDiscard"));
  cancel->setObjectName(QStringLiteral("SaveChangesCancel"));
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return TSaveAnswer::Save;
  if (box.clickedButton() == discard) return TSaveAnswer::Discard;
  return TSaveAnswer::Cancel;  // also the window's close button
}

QString TMessageBoxDialogs::AskSaveName(const QString& caption, const QString& proposed,
                                        const QString& filter) {
  // The caller asks before replacing a file, with the program's own question.
  return QFileDialog::getSaveFileName(parent_, caption, proposed, filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString TMessageBoxDialogs::AskOpenName(const QString& caption, const QString& folder,
                                        const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, caption, folder, filter);
}

void TMessageBoxDialogs::ShowError(const QString& text, const QString& caption) {
  QMessageBox::critical(parent_, caption, text, QMessageBox::Ok);
}

bool LoadQtRussianTranslation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}
