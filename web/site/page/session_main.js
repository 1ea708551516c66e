// session.js: what the page needs only for a link or a session, built
// apart from page.js (web/CMakeLists.txt), which loads it after its first
// frame, or before it when a link or a session to replay is given
// (session_open.js): the link read, written and copied, a session saved,
// checked and replayed. Given to page.js as window.axisdragSessions.
import { applyLinkControls, applyLinkRule, copyLink, linkOrbitSteps, settle } from './link.js';
import { saveSession } from './session_save.js';
import { open, replay, stashedReplay } from './session_replay.js';

window.axisdragSessions = {
  applyLinkControls, applyLinkRule, copyLink, linkOrbitSteps, open, replay, saveSession, stashedReplay,
};
// A choice made before this was loaded is written now.
settle();
