// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test with the real main window over fakes of the platform services, in a
// fresh program folder (with its "tables" folder).
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "analysis/random.h"
#include "platform/fake_file_dialog.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "shell/main_frame_widget.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

namespace pelmora::testing {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : state(MakeProgramState(folder.path())), sound(state, device) {
    std::filesystem::create_directories(folder.File("tables"));
  }

  // Built, shown and set up on first use, so a test can prepare the folder first.
  MainFrameWidget& window() {
    if (!window_) {
      window_ = std::make_unique<MainFrameWidget>(
          state, MainFrameWidget::Services{messages, files, help, sound, processing, random, clock, printer});
      window_->resize(800, 600);
      window_->show();
      window_->SetupWindow();
    }
    return *window_;
  }

  // A menu command, which must be enabled.
  void Trigger(int id) {
    QAction* action = window().action(id);
    ASSERT_TRUE(action) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
  }

  // The lines the history window scrolls over, seen in a window two lines
  // high: scrolled to the end, the oldest drawing is on its bottom line.
  int HistoryScrollLines() {
    HistoryWindowWidget* history = window().historyWindow();
    QMdiSubWindow* sub = window().historySubWindow();
    if (!history || !sub) {
      ADD_FAILURE() << "no history window";
      return -1;
    }
    const int extra = history->viewport()->height() - 2 * history->lineHeight();
    if (extra != 0) {
      sub->resize(sub->width(), sub->height() - extra);
      QApplication::processEvents();
    }
    const QScrollBar* bar = history->verticalScrollBar();
    EXPECT_EQ(bar->pageStep(), 2);
    return bar->maximum() + bar->pageStep();
  }

  TempFolder folder;
  ProgramState state;
  FakeMessageBox messages;
  FakeFileDialog files;
  FakeHelpViewer help;
  FakeSoundDevice device;
  Sound sound;
  FakeProcessingDialog processing;
  LinearRandom random;
  FixedClock clock;
  // The window's printer when set before the window is built; else its own.
  Printer* printer = nullptr;

 private:
  std::unique_ptr<MainFrameWidget> window_;
};

}  // namespace pelmora::testing
