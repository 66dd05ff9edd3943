#pragma once

// The program's application icon.
#define IDI_APP_ICON 101
