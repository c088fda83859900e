// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_help_viewer.h"
