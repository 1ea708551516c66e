// A session file read, as session/session.h describes it and in the same
// words: a file's bytes checked whole, its events or its first fault. Each
// line is parsed with
// JSON.parse; what JSON.parse loses (a key given twice, and how a number
// was written: 1.0 and 1e3 are no integers) is read from the line's text
// once JSON.parse has taken it.

import { kMaxFileBytes } from './session_lines.js';

const kMaxLineBytes = 1000;
const kMaxTime = 9007199254740991n; // 2^53 - 1, milliseconds
const kMaxCoordinate = 100000n;     // window pixels, either sign
const kMaxOrbitSteps = 1000000n;
const kMaxButton = 254n;
const kTypes = ['move', 'key', 'orbit', 'press', 'release'];

// The numbers of a line kept as their text.
class Written {
  constructor(text) { this.text = text; }
}

class LineFault extends Error {}
const fail = (what) => { throw new LineFault(what); };
const kKeyTwice = 'a key given twice in one object';

// A key given twice, where the walk found it: the end of the key's text,
// and the closers of the arrays and objects open there.
class KeyTwice extends Error {
  constructor(end, closers) {
    super(kKeyTwice);
    this.end = end;
    this.closers = closers;
  }
}

// The value of a line JSON.parse has taken, walked again over its text:
// numbers kept as written, strings decoded, a key given twice refused, and
// what JSON.parse takes but nlohmann's reader refuses refused too.
// The walk checks no grammar: on a text JSON.parse refused it ends at the
// first key given twice it finds, or throws.
function walk(text) {
  let at = 0;
  const open = [];
  const space = () => { while (at < text.length && ' \t\n\r'.includes(text[at])) at += 1; };
  const string = () => {
    const start = at;
    at += 1;
    while (at < text.length && text[at] !== '"') at += text[at] === '\\' ? 2 : 1;
    at += 1;
    const value = JSON.parse(text.slice(start, at));
    // A lone surrogate escaped (\ud800) is no character: nlohmann's reader
    // refuses it, and so does this one.
    if (/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/.test(value)) fail('not JSON');
    return value;
  };
  const value = () => {
    space();
    if (at >= text.length) fail('not JSON');
    const c = text[at];
    if (c === '{') {
      at += 1;
      const object = new Map();
      open.push('}');
      space();
      if (text[at] === '}') { at += 1; open.pop(); return object; }
      for (;;) {
        space();
        const key = string();
        if (object.has(key)) throw new KeyTwice(at, open.slice().reverse().join(''));
        space();
        at += 1; // :
        object.set(key, value());
        space();
        if (text[at++] === '}') { open.pop(); return object; }
      }
    }
    if (c === '[') {
      at += 1;
      const array = [];
      open.push(']');
      space();
      if (text[at] === ']') { at += 1; open.pop(); return array; }
      for (;;) {
        array.push(value());
        space();
        if (text[at++] === ']') { open.pop(); return array; }
      }
    }
    if (c === '"') return string();
    const start = at;
    while (at < text.length && !',]} \t\n\r'.includes(text[at])) at += 1;
    const word = text.slice(start, at);
    if (word === 'true') return true;
    if (word === 'false') return false;
    if (word === 'null') return null;
    // A number past a double's range is no number to nlohmann's reader,
    // which refuses the line; JSON.parse reads it as an infinity.
    if (!Number.isFinite(Number(word))) fail('not JSON');
    return new Written(word);
  };
  return value();
}

const quoted = (name) => `"${name}"`;

function field(object, name, prefix) {
  if (!object.has(name)) fail(`${prefix}${quoted(name)} missing`);
  return object.get(name);
}

// The integer field name, which must lie within [low, high] (BigInts).
function integer(object, name, low, high, prefix = '') {
  const value = field(object, name, prefix);
  const range = low === high ? ` must be ${low}` : ` must be from ${low} to ${high}`;
  if (!(value instanceof Written) || /[.eE]/.test(value.text)) fail(`${prefix}${quoted(name)} must be an integer`);
  const number = BigInt(value.text);
  if (number < low || number > high) fail(`${prefix}${quoted(name)}${range}`);
  return Number(number);
}

const coordinate = (object, name) => integer(object, name, -kMaxCoordinate, kMaxCoordinate);

function keyCode(object) {
  const value = field(object, 'key', '');
  if (typeof value !== 'string') fail('"key" must be a string');
  if (value.length !== 1 || value.charCodeAt(0) > 0xff) fail('"key" must be one character from U+0000 to U+00FF');
  return value.charCodeAt(0);
}

const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

// A line JSON.parse refused is "not JSON", unless a key given twice comes
// before its fault, as nlohmann's reader, which stops at either, finds it:
// the line up to that key, closed there, is JSON.
function refused(text) {
  try {
    walk(text);
  } catch (error) {
    if (error instanceof LineFault) throw error;
    if (error instanceof KeyTwice) {
      let before = false;
      try {
        JSON.parse(`${text.slice(0, error.end)}:0${error.closers}`);
        before = true;
      } catch {
        // a fault before the key
      }
      if (before) fail(kKeyTwice);
    }
  }
  fail('not JSON');
}

// How many of the bytes come before the first that is not well-formed
// UTF-8 (RFC 3629: no overlong form, no surrogate, nothing past U+10FFFF),
// where nlohmann's reader stops.
function wellFormed(bytes) {
  for (let i = 0; i < bytes.length;) {
    const c = bytes[i];
    if (c < 0x80) {
      i += 1;
      continue;
    }
    let more = 0;
    let low = 0x80;
    let high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
      more = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2;
      if (c === 0xe0) low = 0xa0;
      if (c === 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3;
      if (c === 0xf0) low = 0x90;
      if (c === 0xf4) high = 0x8f;
    } else {
      return i;
    }
    for (let k = 1; k <= more; ++k) {
      const next = bytes[i + k];
      if (next === undefined || next < (k === 1 ? low : 0x80) || next > (k === 1 ? high : 0xbf)) return i;
    }
    i += more + 1;
  }
  return bytes.length;
}

function parseLine(bytes) {
  if (bytes.includes(0)) fail('not JSON');
  const valid = wellFormed(bytes);
  const text = utf8.decode(bytes.subarray(0, valid));
  if (valid < bytes.length) refused(text);
  try {
    JSON.parse(text);
  } catch {
    refused(text);
  }
  let value;
  try {
    value = walk(text);
  } catch (error) {
    if (error instanceof KeyTwice) fail(kKeyTwice);
    throw error;
  }
  if (!(value instanceof Map)) fail('not a JSON object');
  return value;
}

function checkHeader(header) {
  const prefix = 'header: ';
  const format = field(header, 'format', prefix);
  if (format !== 'axisdrag-session') fail(`${prefix}"format" must be "axisdrag-session"`);
  integer(header, 'version', 1n, 1n, prefix);
  const window = field(header, 'window', prefix);
  const is = (value, size) => value instanceof Written && /^-?\d+$/.test(value.text) && BigInt(value.text) === size;
  if (!Array.isArray(window) || window.length !== 2 || !is(window[0], 250n) || !is(window[1], 250n)) {
    fail(`${prefix}"window" must be [250,250]`);
  }
}

function checkEvent(line, previousTime) {
  const event = { t: integer(line, 't', 0n, kMaxTime) };
  if (event.t < previousTime) fail(`"t" goes back: ${event.t} after ${previousTime}`);
  const type = field(line, 'type', '');
  if (typeof type !== 'string') fail('"type" must be a string');
  if (!kTypes.includes(type)) fail('"type" must be move, key, orbit, press or release');
  event.type = type;
  if (type === 'key') {
    event.key = keyCode(line);
  } else if (type === 'orbit') {
    event.steps = integer(line, 'steps', 1n, kMaxOrbitSteps);
  } else {
    if (type !== 'move') event.button = integer(line, 'button', 0n, kMaxButton);
    event.x = coordinate(line, 'x');
    event.y = coordinate(line, 'y');
  }
  return event;
}

// A file's bytes (a Uint8Array) checked whole: { events } or { fault: {
// line, what } }, the line counted from 1.
export function readSession(bytes) {
  const kLineEnd = 0x0a;
  if (bytes.length > kMaxFileBytes) {
    let lineEnds = 0;
    for (let i = 0; i < kMaxFileBytes; ++i) if (bytes[i] === kLineEnd) lineEnds += 1;
    return { fault: { line: lineEnds + 1, what: `the file passes ${kMaxFileBytes} bytes` } };
  }
  if (bytes.length === 0) return { fault: { line: 1, what: 'no header: the file is empty' } };
  const events = [];
  let number = 0;
  let previousTime = 0;
  for (let start = 0; start < bytes.length;) {
    number += 1;
    let end = bytes.indexOf(kLineEnd, start);
    if (end < 0) end = bytes.length;
    let line = bytes.subarray(start, end);
    start = end + 1;
    if (line.length > 0 && line[line.length - 1] === 0x0d) line = line.subarray(0, line.length - 1);
    try {
      if (line.length > kMaxLineBytes) fail(`longer than ${kMaxLineBytes} bytes`);
      if (line.length === 0) fail('blank line');
      if (line[0] === 0xef && line[1] === 0xbb && line[2] === 0xbf) fail('a byte-order mark');
      const value = parseLine(line);
      if (number === 1) {
        checkHeader(value);
      } else {
        events.push(checkEvent(value, previousTime));
        previousTime = events[events.length - 1].t;
      }
    } catch (error) {
      if (!(error instanceof LineFault)) throw error;
      return { fault: { line: number, what: error.message } };
    }
  }
  return { events };
}
