// "Open session": a session file, chosen or dropped on the page, checked
// whole, then replayed on a fresh start of the program, so that the report
// is the session's from its first block. The fresh start is a reload of the
// page: the file's bytes, gzipped, wait in sessionStorage (this tab's, gone
// with it) until the reloaded page has started the program and fed it the
// events, at once or at the session's own pace. A bad file is named in the
// status line as the native side words it, and the page is left as it was.
//
// It is part of session.js, which page.js loads apart; it reaches the
// page's state through window.axisdragPage.
import { readSession } from './session_format.js';
import { kStashKey } from './session_stash.js';
import { tell } from './status_line.js';

const page = window.axisdragPage;
const paced = document.getElementById('replay-paced');

async function gzipped(bytes, stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

export async function open(file) {
  if (page.replaying) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const reading = readSession(bytes);
  if (reading.fault) {
    tell(`${file.name}:${reading.fault.line}: ${reading.fault.what}`);
    return;
  }
  try {
    const packed = base64(await gzipped(bytes, new CompressionStream('gzip')));
    sessionStorage.setItem(kStashKey, JSON.stringify({ name: file.name, paced: paced.checked, packed }));
  } catch (error) {
    tell(`${file.name} cannot be replayed here: the page could not keep it over its reload (${error.name}).`);
    return;
  }
  location.reload();
}

// The session waiting for this load, { name, paced, events }, or null;
// taken, so that a later reload starts the page as usual.
export async function stashedReplay() {
  try {
    const stash = JSON.parse(sessionStorage.getItem(kStashKey));
    sessionStorage.removeItem(kStashKey);
    if (!stash) return null;
    const packed = Uint8Array.from(atob(stash.packed), (c) => c.charCodeAt(0));
    const reading = readSession(await gzipped(packed, new DecompressionStream('gzip')));
    return reading.fault ? null : { name: stash.name, paced: stash.paced, events: reading.events };
  } catch {
    // No sessionStorage here, or nothing readable in it: the page starts as usual.
    return null;
  }
}

function feed(event) {
  if (event.type === 'move') Module._axisdragReplayMove(event.x, event.y);
  else if (event.type === 'key') Module._axisdragReplayKey(event.key);
  else if (event.type === 'orbit') Module._axisdragReplayOrbit(event.steps);
  // press and release: the program has no callback for them.
}

function finish(replay) {
  Module._axisdragEndReplay();
  page.replaying = false;
  page.replayed = replay.name;
  const stopped = page.recordingStopped ? ` ${window.axisdragParts.stoppedWords}` : '';
  tell(`Replayed ${replay.name}: ${replay.events.length} events${replay.paced ? ', at its pace' : ''}.${stopped}`);
  document.dispatchEvent(new CustomEvent('axisdrag-orbit-stopped'));
}

// Feeds the program a session's events, the program started with its
// input held off (axisdragStartSession): all at once, or each at its time
// from now.
export function replay(session) {
  page.replaying = true;
  paced.checked = session.paced;
  tell(`Replaying ${session.name}${session.paced ? ' at its pace' : ''}...`);
  const { events } = session;
  if (!session.paced) {
    for (const event of events) feed(event);
    finish(session);
    return;
  }
  const startedAt = performance.now();
  let next = 0;
  const tick = () => {
    const now = performance.now() - startedAt;
    while (next < events.length && events[next].t <= now) feed(events[next++]);
    if (next === events.length) {
      finish(session);
      return;
    }
    setTimeout(tick, Math.max(0, events[next].t - (performance.now() - startedAt)));
  };
  tick();
}

