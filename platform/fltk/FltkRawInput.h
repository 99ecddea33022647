#pragma once

class FltkFormWindow;

// Input that no other client's grab hides: XInput 2 raw events on the root window. While another
// client holds a grab of the keyboard or the pointer (a menu, a drag, a stuck program), keys,
// buttons and moves go to that client alone; a topmost window that covers the others would then
// hear nothing. A watched window that is the active one gets such input all the same, as the
// messages its own X window sends: what its X window received as well is not sent twice. Where
// the server offers no XInput 2.1, nothing changes.
void FltkWatchRawInput(FltkFormWindow* window);
void FltkForgetRawInput(FltkFormWindow* window);
