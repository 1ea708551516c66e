// The program's window in the page's pixels: device pixels, CSS pixels and
// window pixels, and where a pointer lands among them.
import { engine } from '../../../browsers/index.mjs';

// The device pixel (from the viewport's edge) the page can take a pointer on
// device pixel d to be on, at ratio device pixels a CSS pixel: d itself, or,
// where the page is handed positions rounded to whole CSS pixels
// (wholeCss: the browser's wholeCssPointer), the device pixel nearest the
// CSS pixel nearest d.
export function deliveredPixel(d, ratio, wholeCss) {
  return wholeCss ? Math.round(Math.round(d / ratio) * ratio) : d;
}

// Whether the page can be told of device pixel d.
export function isDeliverable(d, ratio, wholeCss) {
  return deliveredPixel(d, ratio, wholeCss) === d;
}

// The device pixels of the window's top-left corner and a window pixel's
// side: the picture is painted from the device pixel nearest the box's
// corner, a whole number of device pixels a window pixel.
function devicePixelsOf(view) {
  return { first: [Math.round(view.x * view.ratio), Math.round(view.y * view.ratio)],
    blocks: Math.round(view.scale * view.ratio) };
}

// Where a real mouse is, in page coordinates, when it is on window pixel
// (x, y): it moves by whole device pixels, so its position is a whole number
// of device pixels over the ratio; the first device pixel of the window
// pixel that the page can be told of (view.wholeCss). Throws for a window
// pixel the page cannot be told of.
export function pointerAt(view, x, y) {
  const { first, blocks } = devicePixelsOf(view);
  const along = (w, start) => {
    for (let d = start + w * blocks; d < start + (w + 1) * blocks; ++d) {
      if (isDeliverable(d, view.ratio, view.wholeCss)) return d / view.ratio;
    }
    throw new Error(`${engine().name} cannot point at window pixel (${x}, ${y}) at ${view.ratio} device pixels a CSS pixel`);
  };
  return [along(x, first[0]), along(y, first[1])];
}

// The window pixel of a page position: the one its device pixel (the
// nearest, for a position given as a device pixel over the ratio) falls in.
export function windowPixel(view, clientX, clientY) {
  const { first, blocks } = devicePixelsOf(view);
  const along = (position, start) => Math.floor((Math.round(position * view.ratio) - start) / blocks);
  return [along(clientX, first[0]), along(clientY, first[1])];
}
