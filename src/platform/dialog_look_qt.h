// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program's windows look on the desktop: fixed-size dialogs without
// minimize and maximize buttons, wide enough that the title bar never cuts
// their caption, and the program icon on every window.
#include <QIcon>
#include <QString>

class QDialog;
class QWidget;
class QFileDialog;
class QMessageBox;

namespace pelmora {

// The program's icon, which every window carries.
QIcon ProgramIcon();
// Makes ProgramIcon the icon of every window of the program.
void UseProgramIcon();

// The width a window needs for `title` in its title bar, with the room the
// desktop takes for the window's icon and buttons beside it.
int TitleRoom(const QString& title);

// Gives every button, option button and check box of `window` whose caption
// has a letter but no mnemonic one of its own: the first letter of a word
// that no other control of the window uses, else any letter of it still
// free. Captions that have one keep it.
void AddMnemonics(QWidget& window);

// Gives the keyboard back to `widget` (the one that had it before a box or a
// notice came up) and its window, when it still exists and is shown.
void RestoreFocus(QWidget* widget);

// A dialog of fixed size: a title bar with the close button only, the size
// of its contents (refitted when they or the caption change) and never
// narrower than TitleRoom of its caption. Its buttons get mnemonics
// (AddMnemonics).
void MakeFixedSizeDialog(QDialog& dialog);

// A message box made wide enough for its caption.
void FitTitle(QMessageBox& box);

// A file dialog opened wide enough for its columns (name, size, type and date).
void FitColumns(QFileDialog& dialog);

}  // namespace pelmora
