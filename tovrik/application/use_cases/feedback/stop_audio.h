#pragma once

namespace tovrik {

// Holds nothing and does nothing: no sound is stopped once started. The audio facade's provider
// watches it so that the facade is made anew with the audio wiring.
class StopAudio {};

} // namespace tovrik
