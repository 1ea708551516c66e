// "Save session": the session the page has recorded, downloaded as
// axisdrag-session.jsonl.
import { tell } from './status_line.js';

export function saveSession() {
  const text = window.axisdragParts.sessionText();
  const url = URL.createObjectURL(new Blob([text], { type: 'application/jsonl' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = 'axisdrag-session.jsonl';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
  tell(`Session saved as axisdrag-session.jsonl: ${window.axisdragParts.sessionEvents()} events, ${text.length} bytes.`);
}
