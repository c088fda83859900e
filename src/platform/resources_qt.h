// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures and help pages are compiled into the Qt library;
// since it is a static library, they are registered explicitly. Safe to call
// any number of times.
namespace pelmora {

void RegisterResources();

}  // namespace pelmora
