// The window's size on the page: 1x, 2x or Fit, and the canvas placed on
// whole device pixels.
import { canvas, page } from './status.js';

const zoomButtons = Array.from(document.querySelectorAll('[data-zoom]'));

// The window's size on the page, in whole device pixels a window pixel,
// so that each window pixel is painted as the same square block in every
// engine: 1x the whole number nearest one CSS pixel (exactly one at device
// pixel ratios 1, 2 and 3), 2x twice that, fit the largest that leaves the
// window within the page's width and kRoomBelow CSS pixels of the screen's
// height for the controls and the map (on a phone, all on the first
// screen). The canvas keeps the program's own pixels, as many as the page
// gives it (the program's window size, filled in by the build).
const kWindowPixels = canvas.width;
const kBorders = 2;       // the window's frame, CSS pixels
const kRoomBelow = 320;   // CSS pixels
const kNarrow = 600;      // CSS pixels: a phone's screen is narrower
const kWideFor2x = 960;   // CSS pixels: room for the 2x window beside the map

// Device pixels a window pixel.
function devicePixelsFor(zoom, roomWidth, roomHeight, ratio) {
  const one = Math.max(1, Math.round(ratio));
  if (zoom === '1') return one;
  if (zoom === '2') return 2 * one;
  return Math.max(1, Math.floor(Math.min(roomWidth, roomHeight) * ratio / kWindowPixels));
}

// The size a page opened on this screen starts with.
function defaultZoom(width, ratio) {
  if (width < kNarrow) return 'fit';
  return ratio >= 2 && width >= kWideFor2x ? '2' : '1';
}

// The CSS pixels that move a position onto the nearest whole device pixel.
function toDevicePixel(position, ratio) {
  return (Math.round(position * ratio) - position * ratio) / ratio;
}

// The canvas's own box, CSS pixels, before the transform scales it: a
// whole number of device pixels, never fewer than the window's pixels,
// and kept exactly by the layout (in 1/64 CSS pixel); a box the layout
// rounds down to fewer device pixels than the window has loses a column
// of the picture.
function canvasBox(ratio) {
  if (Number.isInteger(kWindowPixels * ratio)) return kWindowPixels;
  return Math.ceil(kWindowPixels / ratio * 64) / 64;
}

const ratioNow = () => window.devicePixelRatio || 1;
const roomWidth = () => document.querySelector('main').clientWidth - kBorders;

// The canvas scaled and moved onto whole device pixels, wherever the
// layout puts its room: the room itself is moved first (the layout keeps
// positions in 1/64 CSS pixel, so it lands within 1/128 of a CSS pixel of
// one), then the canvas by the rest. Moved by the transform alone from
// half a device pixel away, the engines paint the picture a device pixel
// off its box.
function placeCanvas() {
  const ratio = ratioNow();
  const room = canvas.parentElement;
  // Where the layout puts the room, unmoved: right under the title bar.
  const titlebar = room.previousElementSibling.getBoundingClientRect();
  room.style.left = `${toDevicePixel(titlebar.left + window.scrollX, ratio)}px`;
  room.style.top = `${toDevicePixel(titlebar.bottom + window.scrollY, ratio)}px`;
  const placed = room.getBoundingClientRect();
  const dx = toDevicePixel(placed.left + window.scrollX, ratio);
  const dy = toDevicePixel(placed.top + window.scrollY, ratio);
  const box = canvasBox(ratio);
  room.style.setProperty('--canvas-size', `${box}px`);
  canvas.style.transform = `translate(${dx}px, ${dy}px) scale(${kWindowPixels * page.scale / box})`;
}

function applyZoom(zoom) {
  const ratio = ratioNow();
  const width = roomWidth();
  const fits2x = devicePixelsFor('2', 0, 0, ratio) * kWindowPixels / ratio <= width;
  if (zoom === '2' && !fits2x) zoom = 'fit';
  page.zoom = zoom;
  page.scale = devicePixelsFor(zoom, width, window.innerHeight - kRoomBelow, ratio) / ratio;
  canvas.parentElement.style.setProperty('--window-size', `${kWindowPixels * page.scale}px`);
  for (const button of zoomButtons) {
    button.setAttribute('aria-pressed', String(button.dataset.zoom === zoom));
    button.disabled = button.dataset.zoom === '2' && !fits2x;
  }
  placeCanvas();
}

// Whatever moves the window's room (the page's width, the fonts, the zoom)
// moves the canvas with it.
new ResizeObserver(placeCanvas).observe(document.body);

// The size chosen, or the screen's default, is applied anew when the
// screen changes: a turned phone, a zoomed page.
let chosen = defaultZoom(window.innerWidth, ratioNow());
for (const button of zoomButtons) {
  button.addEventListener('click', () => {
    chosen = button.dataset.zoom;
    applyZoom(chosen);
    document.dispatchEvent(new CustomEvent('axisdrag-choice'));
  });
}

// The size chosen ('1', '2' or 'fit'), and the one this screen starts with.
export const zoomChosen = () => chosen;
export const zoomDefault = () => defaultZoom(window.innerWidth, ratioNow());

// Chooses a size as its button does; returns the size applied, 'fit' for a
// 2x the screen cannot take.
export function chooseZoom(zoom) {
  chosen = zoom;
  applyZoom(chosen);
  return page.zoom;
}
window.addEventListener('resize', () => applyZoom(chosen));
applyZoom(chosen);
