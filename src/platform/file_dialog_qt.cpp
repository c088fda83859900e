// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_dialog_qt.h"
#include "platform/dialog_look_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace pelmora {

// Runs the open and save file dialogs and returns the chosen path as UTF-8. OpenFile and SaveFile
// both hand over to Run, which builds a fresh QFileDialog for each call, blocks in exec until the
// user answers, and gives nothing on Cancel. FilterExtension picks one extension out of the filter
// text, which Run needs in the save case only.
std::string FilterExtension(const std::string& filter) {
  const size_t star = filter.find("*.");
  if (star == std::string::npos) return {};
  const size_t start = star + 2;
  size_t end = start;
  // For "Tickets (*.tkt)" star is 9, start is 11 and the scan stops at the ")" at 14, giving
  // "tkt". In "*.tkt;*.bak" the ";" ends it, so later patterns are ignored.
  while (end < filter.size() && filter[end] != ' ' && filter[end] != ')' && filter[end] != ';' &&
         filter[end] != '*' && filter[end] != '?')
    ++end;
  // A pattern with wild cards in its extension names no single extension.
  if (end < filter.size() && (filter[end] == '*' || filter[end] == '?')) return {};
  return filter.substr(start, end - start);
}

std::optional<std::string> QtFileDialog::OpenFile(const std::string& caption,
                                                  const std::string& startFolder,
                                                  const std::string& filter) {
  return Run(false, caption, startFolder, filter);
}

std::optional<std::string> QtFileDialog::SaveFile(const std::string& caption,
                                                  const std::string& startFolder,
                                                  const std::string& filter) {
  return Run(true, caption, startFolder, filter);
}

std::optional<std::string> QtFileDialog::Run(bool save, const std::string& caption,
                                             const std::string& startFolder,
                                             const std::string& filter) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  QFileDialog dialog(parent, QString::fromStdString(caption), QString::fromStdString(startFolder),
                     QString::fromStdString(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  FitColumns(dialog);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks its own question about a file that exists.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // With the suffix "tkt" a typed "week1" comes back as "week1.tkt"; an empty suffix adds
    // nothing.
    dialog.setDefaultSuffix(QString::fromStdString(FilterExtension(filter)));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // first() needs a list that is not empty, so an accepted dialog without a file counts as Cancel.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first().toStdString();
}

}  // namespace pelmora
