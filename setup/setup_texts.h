// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the setup program, exactly as the player reads them.
namespace pelmora::setup {

// Holds the captions, questions and messages of the setup dialog and the numbers of its controls,
// shared by the dialog's logic and its widget. Being inline, the constants can be included in
// several sources without clashing definitions.
inline constexpr const char* kSetupTitle = "Setup Program for Pelmora (Shareware)";
// Stands in the title bar only until ShowModel puts kSetupTitle there.
inline constexpr const char* kTemplateCaption = "Setup for Pelmora";
inline constexpr const char* kSourceLabel = "Source Directory :";
inline constexpr const char* kDestinationLabel = "Destination :";
// Joined to the home folder to give the default destination.
inline constexpr const char* kDefaultDestinationName = "Pelmora";

inline constexpr const char* kAskExistsText = "Destination Already Exists.  Continue ?";
inline constexpr const char* kAskExistsCaption = "Directory Already Exists";
inline constexpr const char* kCreateErrorText =
    "An Error Occured in Creating the Destination Directory.";
inline constexpr const char* kWriteErrorText =
    "An Error Occured In Writing Destination File ...Destination Disk Full ?";
inline constexpr const char* kErrorCaption = "Error";
// Shown alone by SetUp, but followed by a space and the reason in Install, so it must remain a
// full sentence.
inline constexpr const char* kMenuErrorText = "Cannot create the Ombrelle menu entries.";
inline constexpr const char* kSuccessText =
    "Pelmora has been successfully installed and added to the Ombrelle program group.";
inline constexpr const char* kSuccessCaption = "Setup Complete";
// The ampersand makes R the button's shortcut key in Qt.
inline constexpr const char* kUninstallButton = "&Remove";
inline constexpr const char* kUninstallCaption = "Remove Pelmora";
inline constexpr const char* kAskRemoveDatabasesText =
    "Remove the databases of its data folder as well ?  The drawings added to them would be lost.";

// Dialog and control numbers.
inline constexpr int kSetupDialogId = 999;
// These numbers become object names in the widget, such as text10 and field12.
inline constexpr int kPercentTextId = 10;
inline constexpr int kBytesTextId = 11;
inline constexpr int kSourceFieldId = 12;
inline constexpr int kDestinationFieldId = 13;

}  // namespace pelmora::setup
