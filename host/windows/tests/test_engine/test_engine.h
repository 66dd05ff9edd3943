#pragma once

// The test engine: the engine's Windows embedding interface over one plain child window, for
// testing the host without Qt or the application. It is set from the environment, read when used:
//   ORDOVA_TEST_ENGINE_LOG     file that receives one line per call made on the engine and per
//                              message offered to it (see the lines below)
//   ORDOVA_TEST_ENGINE_DPI     the DPI of every monitor (96 by default)
//   ORDOVA_TEST_ENGINE_ANSWER  the top-level messages it answers (with 0), comma-separated, each a
//                              number or number:wparam, e.g. "0x0005:3"
//   ORDOVA_TEST_ENGINE_NO_VIEW "1": controllers have an engine but no view
//   ORDOVA_TEST_ENGINE_NO_ENGINE  a reason: controllers have no engine (nor view) for it
//   ORDOVA_TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME "1": closes the top-level window after the first
//                              frame
// The view draws a frame on the turn of the message loop after it was made and after every
// redraw; a frame runs the next-frame callback.

#include "engine/windows/windows_embedding_c.h"

#ifdef __cplusplus
extern "C" {
#endif

// Sent to the view's window: makes the engine send WM_DPICHANGED to the top-level window with
// the suggested rectangle (left, top) = (LOWORD, HIWORD) of wparam, (right, bottom) of lparam.
#define ORDOVA_TEST_ENGINE_SEND_DPI_CHANGED (WM_APP + 101)

// Writes `line` to the log.
void OrdovaTestEngineRecord(const char *line);
// The name a registrar was asked for with.
const char *OrdovaTestEngineRegistrarName(OrdovaPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
