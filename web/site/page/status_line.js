// The page's status line, under the window: one line of what the page did
// with a link or a session, read out politely. Its text is only ever text:
// what it quotes of a link or a file never becomes markup. The page's
// state is reached through window.axisdragPage, so that session.js, built
// apart from page.js, says its lines here too.

const line = document.getElementById('status-line');

export function tell(text) {
  line.textContent = text;
  window.axisdragPage.statusLine = text;
}
