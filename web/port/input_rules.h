#ifndef AXISDRAG_WEB_PORT_INPUT_RULES_H
#define AXISDRAG_WEB_PORT_INPUT_RULES_H

// The toolkit's input arithmetic, apart from the browser so that a native
// test can call it: which window pixel a page position lies on, and which
// character a key types.

namespace webport {

// The window pixel painted at a page position, along one direction:
// position and the box's start and end edges in CSS pixels, ratio device
// pixels a CSS pixel, count window pixels along the box. The browsers paint
// the picture from the device pixel nearest the box's start edge to the one
// nearest its end edge, each window pixel on the device pixels whose centres
// it covers. A fractional position (a finger, a pen, a mouse the browser
// reports in device pixels) lies in the device pixel that contains it; a
// position within a hundredth of a device pixel below a corner counts as on
// that corner, since a device pixel's index over the ratio is rarely exact.
// A position in whole CSS pixels, which an engine may have rounded from the
// pointer's device pixel, is taken for the device pixel nearest it.
int windowPixelAlong(double position, double start, double end, double ratio, int count);

// The character a key types, as the native toolkit hands it over, from the
// key's name as the browser gives it (UTF-8) and whether Control or Meta is
// held; -1 for keys that type none (arrows, function keys, modifiers alone,
// Meta combinations) and for Tab, which moves the page's focus instead.
int typedCharacter(const char* key, bool ctrl, bool meta);

}  // namespace webport

#endif
