// The window's file dialogs at its zoom: large enough, and no heading of the file list cut.
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include "message_box_dialogs.h"
#include "ui_fixture.h"

namespace {

// Opens the save and the open dialog at double zoom and measures each from a timer while it is on
// the screen. The asking call blocks until the dialog closes, so the timer callback does the
// checks and then cancels the dialog.
TEST_F(WindowTest, FileDialogsGrowWithTheZoom) {
  form->SetZoom(2.0);
  TMessageBoxDialogs boxes(form.get());
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "open");
    bool seen = false;
    // Set before the asking call, whose own event loop runs it. The captured locals are still
    // alive then, as that call has not returned.
    QTimer::singleShot(300, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      EXPECT_GE(dialog->width(), zoom::Scaled(640, 2.0));
      EXPECT_EQ(dialog->font().pixelSize(), form->font().pixelSize()) << "the window's font";
      for (QTreeView* list : dialog->findChildren<QTreeView*>()) {
        const QHeaderView* header = list->header();
        for (int c = 0; c < header->count(); ++c) {
          // A hidden section has size 0 and would fail the width check.
          if (header->isSectionHidden(c)) continue;
          const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
          EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(title))
              << title.toStdString();
        }
      }
      // Ends the dialog's loop; without it the asking call would wait for a user.
      dialog->reject();
    });
    const QString name =
        save ? boxes.AskSaveName("Сохранить программу", home_.filePath("a.qv"), "Программы (*.qv)")
             : boxes.AskOpenName("Открыть программу", home_.path(), "Программы (*.qv)");
    EXPECT_TRUE(seen) << "the dialog showed";
    EXPECT_TRUE(name.isEmpty()) << "cancelled";
  }
}

}  // namespace
