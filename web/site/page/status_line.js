// The page's status line, under the window: one line of what the page did
// with a link or a session, read out politely. Its text is only ever text:
// what it quotes of a link or a file never becomes markup.
import { page } from './status.js';

const line = document.getElementById('status-line');

export function tell(text) {
  line.textContent = text;
  page.statusLine = text;
}
