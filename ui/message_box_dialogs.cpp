#include "message_box_dialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

bool TMessageBoxDialogs::Ask(const QString& text, const QString& caption) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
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
