#pragma once

namespace tovrik {

// Work of the first frame that needs nothing of the application's state, done ahead while the
// user-interface thread would otherwise wait for the database to open: the bundled text faces
// are registered (the program's first use of the system's font configuration), the font engines
// of the kit's base text styles are loaded, and the icon families of the first screens are
// registered. Everything it makes is kept and used by the first frame as if made there; calling
// it again does nothing new. Needs a QGuiApplication; on the user-interface thread (the font
// engines it loads are that thread's).
void warmUpFirstFrame();

} // namespace tovrik
