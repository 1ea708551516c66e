// Where the map canvas's ring lies, as the program's layout of the map
// (map_layout_json.h) puts it.
export const map = document.getElementById('map');

// The layout of a map canvas of its width, canvas pixels, and css, CSS
// pixels a canvas pixel.
let ringOfWidth = null;
export function ring() {
  if (ringOfWidth === null || ringOfWidth.width !== map.width) {
    ringOfWidth = JSON.parse(Module.UTF8ToString(Module._axisdragMapLayout(map.width)));
  }
  return { ...ringOfWidth, css: map.clientWidth / map.width };
}

// The ring's centre in CSS pixels from the map canvas's top-left corner
// (its border box, as getBoundingClientRect gives it).
export function mapRing() {
  const r = ring();
  return { x: map.clientLeft + r.x * r.css, y: map.clientTop + r.y * r.css };
}
