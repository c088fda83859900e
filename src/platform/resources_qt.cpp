// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/resources_qt.h"

#include <QtCore/qglobal.h>

// Outside any namespace, as the resource macro requires.
static void RegisterPelmoraResources() { Q_INIT_RESOURCE(pelmora); }

namespace pelmora {

// Registering the same data again is a no-op in Qt.
void RegisterResources() { RegisterPelmoraResources(); }

}  // namespace pelmora
