// The link's and the session's controls, whose work is session.js's
// (session_main.js), loaded once, when first needed: the served page
// fetches it beside page.js, the page made one file carries it as text.
import { kStashKey } from './session_stash.js';
import { tell } from './status_line.js';

const chooser = document.getElementById('session-file');
let loading = null;

// Resolves to session.js's window.axisdragSessions; null when it could not
// be loaded.
export function sessions() {
  if (!loading) {
    loading = new Promise((done) => {
      const script = document.createElement('script');
      const embedded = document.getElementById('axisdrag-session-js');
      if (embedded) {
        script.textContent = embedded.textContent;
        document.body.appendChild(script);
        done(window.axisdragSessions);
        return;
      }
      script.src = 'session.js';
      script.onload = () => done(window.axisdragSessions);
      script.onerror = () => {
        tell('Links and sessions do not work: the page\'s session.js could not be loaded. Reload the page; ' +
          'if this stays, rebuild the site (scripts/web --build).');
        loading = null;
        done(null);
      };
      document.body.appendChild(script);
    });
  }
  return loading;
}

// Whether this load needs session.js before the program's first frame: a
// link to read, or a session waiting over the reload to be replayed.
export function sessionsFirst() {
  if (location.hash.length > 1) return true;
  try {
    return sessionStorage.getItem(kStashKey) !== null;
  } catch {
    return false; // no sessionStorage here: nothing waits
  }
}

const later = (work) => () => sessions().then((s) => s && work(s));
const open = (file) => sessions().then((s) => s?.open(file));

// A link pasted into the open page is opened as a new one: the program
// starts afresh at its view.
window.addEventListener('hashchange', () => location.reload());

document.getElementById('copy-link').addEventListener('click', later((s) => s.copyLink()));
document.getElementById('save-session').addEventListener('click', later((s) => s.saveSession()));
document.getElementById('open-session').addEventListener('click', () => chooser.click());
chooser.addEventListener('change', () => {
  if (chooser.files.length > 0) open(chooser.files[0]);
  chooser.value = '';
});
document.addEventListener('dragover', (event) => {
  if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
});
document.addEventListener('drop', (event) => {
  const file = event.dataTransfer?.files[0];
  if (!file) return;
  event.preventDefault();
  open(file);
});
