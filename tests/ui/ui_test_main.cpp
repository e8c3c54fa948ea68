// Runs the window tests on the offscreen platform with one application object.
#include <gtest/gtest.h>

#include <QApplication>

#include "offscreen_screen.h"

int main(int argc, char** argv) {
  UseLargeOffscreenScreen();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
