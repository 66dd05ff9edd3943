#pragma once

namespace host {

// Showing a widget tree lays it out, and widgets that adapt to their new size then ask for more
// layout in later turns of the event loop. Delivers those layout requests now, as many rounds as
// they keep coming (up to a bound), so that the frame painted next shows the tree as it stands
// rather than its states on the way there. On the thread of the application object.
void settlePendingLayouts();

} // namespace host
