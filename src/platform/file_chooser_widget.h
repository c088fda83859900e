// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chooser of one file among those of a folder for a pick size: the list
// of names, the Pick 5 and Pick 6 radios (and Pick 7 where the chooser has
// one), the captions with the description
// of the selected file beside them, OK, Cancel and Help. The wheel catalogue
// and the database chooser share this layout; each gives its texts and binds
// the controls to its own model.
#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "platform/help_viewer.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QHBoxLayout;
class QVBoxLayout;

namespace pelmora {

struct FileChooserTexts {
  QString title;
  QString listLabel;
  QString typeGroup;
  QString pick5;
  QString pick6;
  // The captions, one a line, beside the description's lines.
  QString captions;
  // The description's room: half the width of this many "W"s.
  int descriptionChars = 24;
};

class FileChooserWidget : public QDialog {
  Q_OBJECT

 public:
  QListWidget* fileList() const { return list_; }
  QRadioButton* pick5() const { return pick5_; }
  QRadioButton* pick6() const { return pick6_; }
  // Null when the chooser has no Pick 7 radio.
  QRadioButton* pick7() const { return pick7_; }
  QLabel* description() const { return description_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* helpButton() const { return help_; }

 protected:
  // With `pick7` the chooser has a Pick 7 radio of that text.
  FileChooserWidget(const FileChooserTexts& texts, QWidget* parent, const QString& pick7 = QString());

  // Binds the controls to `model` and shows it. The model offers files(),
  // selected() (-1 for none), Select(row), pick5Checked(), pick6Checked(),
  // ClickPick5(), ClickPick6(), description(), okEnabled(), Ok() (which
  // tests true when the chooser may end) and Help(HelpViewer&); a chooser
  // with a Pick 7 radio also pick7Checked() and ClickPick7().
  template <class Model>
  void Bind(Model& model, HelpViewer& help) {
    Binding binding{[&model]() -> const std::vector<std::string>& { return model.files(); },
                    [&model] { return model.selected(); },
                    [&model](int row) { model.Select(row); },
                    [&model] { return model.pick5Checked(); },
                    [&model] { return model.pick6Checked(); },
                    [&model] { model.ClickPick5(); },
                    [&model] { model.ClickPick6(); },
                    [&model] { return std::string(model.description()); },
                    [&model] { return model.okEnabled(); },
                    [&model] { return static_cast<bool>(model.Ok()); },
                    [&model, &help] { model.Help(help); },
                    {},
                    {}};
    if constexpr (requires { model.ClickPick7(); }) {
      binding.pick7Checked = [&model] { return model.pick7Checked(); };
      binding.clickPick7 = [&model] { model.ClickPick7(); };
    }
    Connect(std::move(binding));
  }

  // A widget under the description, in the column of the radios.
  void AddBelowDescription(QWidget* widget);
  // Called after each new description, for what follows it.
  virtual void DescriptionShown() {}
  // A button of the chooser's own, on the row of OK, Cancel and Help, after Help.
  void AddButtonAfterHelp(QPushButton* button);
  // Shows the model again after it changed outside the chooser's controls.
  void ShowChosen();

 private:
  struct Binding {
    std::function<const std::vector<std::string>&()> files;
    std::function<int()> selected;
    std::function<void(int)> select;
    std::function<bool()> pick5Checked;
    std::function<bool()> pick6Checked;
    std::function<void()> clickPick5;
    std::function<void()> clickPick6;
    std::function<std::string()> description;
    std::function<bool()> okEnabled;
    std::function<bool()> ok;
    std::function<void()> help;
    std::function<bool()> pick7Checked;
    std::function<void()> clickPick7;
  };

  void Connect(Binding binding);
  void ShowModel();
  void FitListToNames();
  void ShowDescription();

  Binding model_;
  QListWidget* list_ = nullptr;
  QRadioButton* pick5_ = nullptr;
  QRadioButton* pick6_ = nullptr;
  QRadioButton* pick7_ = nullptr;
  QLabel* description_ = nullptr;
  QVBoxLayout* right_ = nullptr;
  QHBoxLayout* buttonRow_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace pelmora
