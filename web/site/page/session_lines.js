// A session file written, as session/session.h describes it: its header
// and an event as a line, and the largest file.

export const kMaxFileBytes = 10000000;

export const headerLine = () => '{"format":"axisdrag-session","version":1,"window":[250,250]}';

// An event's line, its fields in the order above; a key's character as
// JSON writes it, the bytes above 127 as \u00XX, as the native side does.
export function eventLine(event) {
  const head = `{"t":${event.t},"type":"${event.type}"`;
  if (event.type === 'key') {
    const key = JSON.stringify(String.fromCharCode(event.key))
      .replace(/[\u0080-\u00ff]/g, (c) => `\\u00${c.charCodeAt(0).toString(16)}`);
    return `${head},"key":${key}}`;
  }
  if (event.type === 'orbit') return `${head},"steps":${event.steps}}`;
  const button = event.type === 'move' ? '' : `,"button":${event.button}`;
  return `${head}${button},"x":${event.x},"y":${event.y}}`;
}
