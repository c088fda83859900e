// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own warnings kept off pelmora-cli's standard error.
#include <QString>
#include <QtGlobal>

#include <cstdio>

#include "cli/cli_messages.h"

namespace pelmora::cli {

void QuietQt() {
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  });
}

}  // namespace pelmora::cli
