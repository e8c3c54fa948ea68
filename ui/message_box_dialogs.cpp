/*
 * Puts the calculator's yes/no, save-changes and file-name questions and its error messages on
 * screen as modal Qt dialogs. Each call blocks in the dialog's own event loop and returns the
 * user's choice as a plain value, so callers handle no widgets. Both file-name questions go
 * through one helper that differs only by a save flag. The parent window is the only state the
 * calls share.
 */
#include "message_box_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>

#include "zoom.h"

// No is the default button and only Yes gives true, so Enter pressed straight away or closing the
// box declines.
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
  // The box owns its buttons, so these pointers are compared while it still exists.
  if (box.clickedButton() == save) return TSaveAnswer::Save;
  if (box.clickedButton() == discard) return TSaveAnswer::Discard;
  return TSaveAnswer::Cancel;  // also the window's close button
}

namespace {

// A file dialog at the window's zoom: its font and style come with it (TZoomer), its size and
// the columns of its file list grow with the text, so that no column's heading is cut.
QString AskFileName(QWidget* parent, const QString& caption, const QString& start,
                    const QString& filter, bool save) {
  QFileDialog dialog(parent, caption, start, filter);
  dialog.setObjectName(QStringLiteral("FileDialog"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The caller asks before replacing a file, with the program's own question.
  if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const qreal z = parent ? zoom::Of(parent) : 1.0;
  // The scaled size is a minimum: a larger size hint wins, separately for width and height.
  dialog.resize(dialog.sizeHint().expandedTo(QSize(zoom::Scaled(640, z), zoom::Scaled(400, z))));
  // The zero timer fires once exec() runs its event loop; with the dialog as context, the call is
  // dropped if the dialog is destroyed first.
  QTimer::singleShot(0, &dialog, [&dialog] {
    for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
      // Columns only widen: a section of 80 with a hint of 110 becomes 110, one of 200 stays.
      for (int c = 0; c < list->header()->count(); ++c)
        list->header()->resizeSection(
            c, std::max(list->header()->sectionSize(c), list->header()->sectionSizeHint(c)));
    }
  });
  if (dialog.exec() != QDialog::Accepted) return QString();
  // value(0) yields an empty string for an empty list, the same answer as cancelling.
  return dialog.selectedFiles().value(0);
}

}  // namespace

QString TMessageBoxDialogs::AskSaveName(const QString& caption, const QString& proposed,
                                        const QString& filter) {
  return AskFileName(parent_, caption, proposed, filter, true);
}

QString TMessageBoxDialogs::AskOpenName(const QString& caption, const QString& folder,
                                        const QString& filter) {
  return AskFileName(parent_, caption, folder, filter, false);
}

void TMessageBoxDialogs::ShowError(const QString& text, const QString& caption) {
  QMessageBox::critical(parent_, caption, text, QMessageBox::Ok);
}

