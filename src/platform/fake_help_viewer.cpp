#include "platform/fake_help_viewer.h"
