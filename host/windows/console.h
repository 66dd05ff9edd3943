#pragma once

// Opens a console of the program's own and routes standard output and error to it, then lets the
// engine follow the redirected streams. Nothing changes when no console can be allocated.
void AttachParentConsole();
