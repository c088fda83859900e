// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: an index page and one topic per context number.
namespace pelmora {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void ShowIndex() = 0;
  virtual void ShowContext(int context) = 0;
};

}  // namespace pelmora
